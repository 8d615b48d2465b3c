/*
 * Draws an antialiased two-pixel rounded outline inset by one pixel, and restores the painter's
 * state afterwards.
 */
#include "framework/focusring.h"

#include <QPainter>

void drawFocusRing(QPainter &painter, const QRect &area, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), 3, 3);
    painter.restore();
}
