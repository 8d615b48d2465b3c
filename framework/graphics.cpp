/*
 * Draws shapes, pictures and text for a Graphics context, either into its own image or through a
 * painter that someone else holds. Every drawing call goes through paint(), which sets no pen and
 * the fore colour as brush, then runs that call's drawing. Over a painter, paint() saves and
 * restores the painter's state; over an image, it opens a painter for the one call and afterwards
 * runs the changed callback. Width, Height and the text measures follow whichever target is
 * current, so drawThrough switches them all at once.
 */
#include "framework/graphics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include "framework/picture.h"

Graphics::Graphics(QImage *target, std::function<void()> changed)
    : m_target(target)
    , m_changed(std::move(changed))
{
}

Graphics::Graphics(QPainter &painter, QSize size)
    : m_painter(&painter)
    , m_size(size)
{
}

void Graphics::drawThrough(QPainter *painter, QSize size)
{
    m_painter = painter;
    m_size = size;
}

int Graphics::Width() const
{
    // Over an image the size is in device-independent pixels: a 200-pixel-wide image at ratio 2
    // gives 100.
    return m_painter ? m_size.width() : qRound(m_target->width() / m_target->devicePixelRatio());
}

int Graphics::Height() const
{
    return m_painter ? m_size.height() : qRound(m_target->height() / m_target->devicePixelRatio());
}

template<typename Draw> void Graphics::paint(Draw draw)
{
    // Saving and restoring keeps the owner's pen, brush and render hints as they were after each
    // call.
    if (m_painter) {
        m_painter->save();
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(m_foreColor);
        draw(*m_painter);
        m_painter->restore();
        return;
    }
    if (m_target->isNull())
        return;
    {
        // The scoped painter ends before m_changed runs, so painting on the image is finished when
        // the callback sees it.
        QPainter painter(m_target);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_foreColor);
        draw(painter);
    }
    if (m_changed)
        m_changed();
}

QPaintDevice *Graphics::device() const
{
    return m_painter ? m_painter->device() : m_target;
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    // A zero or negative size returns before paint(), so nothing is drawn and the changed callback
    // does not run.
    if (width <= 0 || height <= 0)
        return;
    paint([&](QPainter &painter) { painter.fillRect(x, y, width, height, m_foreColor); });
}

void Graphics::FillOval(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    paint([&](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF(x, y, width, height));
    });
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    paint([&](QPainter &painter) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_foreColor, 0));
        // Width and height less one keep the cosmetic pen's outline inside the rectangle: a
        // 10-by-10 rectangle at 0 outlines pixels 0 through 9.
        painter.drawRect(x, y, width - 1, height - 1);
    });
}

void Graphics::DrawPicture(const std::shared_ptr<Picture> &picture, int x, int y)
{
    DrawPicture(picture, x, y, NaturalSize, NaturalSize, 0, 0, NaturalSize, NaturalSize);
}

void Graphics::DrawPicture(const std::shared_ptr<Picture> &picture, int x, int y, int width, int height,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight)
{
    if (!picture)
        return;
    // NaturalSize becomes the picture's own width or height, so a 40-by-30 picture drawn with
    // NaturalSize everywhere fills a 40-by-30 rectangle from its whole source.
    const auto natural = [](int size, int own) { return size == NaturalSize ? own : size; };
    width = natural(width, picture->Width());
    height = natural(height, picture->Height());
    sourceWidth = natural(sourceWidth, picture->Width());
    sourceHeight = natural(sourceHeight, picture->Height());
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    paint([&](QPainter &painter) {
        painter.drawImage(QRect(x, y, width, height), picture->drawable(),
                          QRect(sourceX, sourceY, sourceWidth, sourceHeight));
    });
}

void Graphics::DrawString(const QString &text, int x, int y, int wrapWidth, bool condense)
{
    paint([&](QPainter &painter) {
        painter.setFont(font());
        painter.setPen(m_foreColor);
        if (wrapWidth <= 0) {
            painter.drawText(QPointF(x, y), text);
        } else if (condense) {
            const QFontMetricsF metrics(font(), device());
            painter.drawText(QPointF(x, y), metrics.elidedText(text, Qt::ElideRight, wrapWidth));
        } else {
            // The box starts an ascent above the baseline, so the first line sits on y, and
            // reaches the bottom of the area: with y 20, ascent 12 and height 100, the box starts
            // at 8 and is 92 high.
            const QRectF box(x, y - TextAscent(), wrapWidth, Height() - (y - TextAscent()));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
    });
}

double Graphics::StringWidth(const QString &text) const
{
    return QFontMetricsF(font(), device()).horizontalAdvance(text);
}

int Graphics::TextAscent() const
{
    return qRound(QFontMetricsF(font(), device()).ascent());
}

QFont Graphics::font() const
{
    QFont result = QGuiApplication::font();
    // An empty family or "System" keeps the application font's family.
    if (m_textFont != QLatin1String("System") && !m_textFont.isEmpty())
        result.setFamily(m_textFont);
    if (m_textSize > 0)
        result.setPixelSize(qMax(1, qRound(m_textSize)));
    result.setBold(m_bold);
    result.setItalic(m_italic);
    result.setUnderline(m_underline);
    return result;
}
