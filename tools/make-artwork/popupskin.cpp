/*
 * Draws the popup control in two looks: closed with no suffix, and open with the suffix "Sel".
 * Each look is drawn as one 34 × 20 image and cut into a 6-pixel left cap, a 4-pixel fill and a
 * 24-pixel handle. The pieces are named PopupLeft, PopupFill and PopupHandle plus the suffix, in
 * the "popup" subfolder. Cutting one drawing keeps the outline, the gradient and the highlight
 * continuous across the seams.
 */
#include "popupskin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Art {
namespace {

constexpr int height = 20;
constexpr int leftWidth = 6;
constexpr int fillWidth = 4;
constexpr int handleWidth = 24;

struct Look
{
    QColor top;
    QColor bottom;
    QColor highlight; // the inner line along the top edge
    QColor arrow;
    QString suffix;
};

// The whole control drawn once at its smallest width, then cut into the three
// pieces, so the seams between them match exactly.
QImage whole(const Look &look)
{
    const int width = leftWidth + fillWidth + handleWidth;
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.setPen(QColor(30, 30, 30));
    p.setBrush(fill);
    p.drawRoundedRect(body, 4, 4);

    p.setPen(look.highlight);
    p.drawLine(QPointF(4, 1.5), QPointF(width - 4, 1.5));

    // At x 10.5 the divider falls on pixel column 10, the handle's first column, so the dark line
    // goes with the handle piece. The light line beside it falls on column 11.
    const qreal divider = leftWidth + fillWidth + 0.5;
    p.setPen(QColor(30, 30, 30, 200));
    p.drawLine(QPointF(divider, 3), QPointF(divider, height - 3));
    p.setPen(QColor(255, 255, 255, 18));
    p.drawLine(QPointF(divider + 1, 3), QPointF(divider + 1, height - 3));

    // The handle's 24 columns run from 10 to 33. Leaving out the divider column 10, the remaining
    // 23 columns have their centre at 11 + 23/2 = 22.5, where the arrow is centred.
    const qreal cx = leftWidth + fillWidth + 1 + (handleWidth - 1) / 2.0;
    QPainterPath arrow;
    // The arrow is a downward triangle, 8 pixels wide at y 8 with its tip at y 12.5.
    arrow.moveTo(cx - 4, 8);
    arrow.lineTo(cx + 4, 8);
    arrow.lineTo(cx, 12.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(look.arrow);
    p.drawPath(arrow);
    return image;
}

void addLook(ImageList &images, const Look &look)
{
    const QImage image = whole(look);
    const QString folder = QStringLiteral("popup");
    images.push_back({ folder, QStringLiteral("PopupLeft") + look.suffix,
                       image.copy(0, 0, leftWidth, height) });
    images.push_back({ folder, QStringLiteral("PopupFill") + look.suffix,
                       image.copy(leftWidth, 0, fillWidth, height) });
    images.push_back({ folder, QStringLiteral("PopupHandle") + look.suffix,
                       image.copy(leftWidth + fillWidth, 0, handleWidth, height) });
}

} // namespace

ImageList popupSkin()
{
    ImageList images;
    // The closed look uses the shared label colour for its arrow. The open look is darker and
    // shades the other way, with a dark top line in place of a light one.
    addLook(images, { QColor(82, 82, 82), QColor(68, 68, 68), QColor(255, 255, 255, 30), text, {} });
    addLook(images, { QColor(44, 44, 44), QColor(54, 54, 54), QColor(0, 0, 0, 60),
                      QColor(235, 236, 235), QStringLiteral("Sel") });
    return images;
}

} // namespace Art
