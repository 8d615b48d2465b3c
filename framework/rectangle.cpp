/*
 * Draws a filled widget with a two-colour border. Each setter stores its value and schedules a
 * repaint; paintEvent fills, then lays the bottom-right strips, then the top-left ones over them.
 */
#include "framework/rectangle.h"

#include <algorithm>

#include <QPainter>

Rectangle::Rectangle(QWidget *parent)
    : QWidget(parent)
{
}

void Rectangle::FillColor(const QColor &colour)
{
    m_fillColor = colour;
    update();
}

void Rectangle::BorderWidth(int width)
{
    // A negative width is stored as 0, which draws no border.
    m_borderWidth = std::max(0, width);
    update();
}

void Rectangle::TopLeftColor(const QColor &colour)
{
    m_topLeftColor = colour;
    update();
}

void Rectangle::BottomRightColor(const QColor &colour)
{
    m_bottomRightColor = colour;
    update();
}

void Rectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // The border is capped at half of each side. On a 10x6 widget a width of 5 becomes 3, so the
    // top and bottom strips meet and never overlap.
    const int b = std::min({ m_borderWidth, w / 2, h / 2 });
    painter.fillRect(rect(), m_fillColor);
    if (b == 0)
        return;
    // The top-left colour is drawn last: it holds the two corners the edges share.
    painter.fillRect(0, h - b, w, b, m_bottomRightColor);
    painter.fillRect(w - b, 0, b, h, m_bottomRightColor);
    painter.fillRect(0, 0, w, b, m_topLeftColor);
    painter.fillRect(0, 0, b, h, m_topLeftColor);
}
