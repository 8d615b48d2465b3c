#include "panelskin.h"

#include <QLinearGradient>
#include <QPainter>

namespace Art {
namespace {

constexpr int side = 12;   // width of the side pieces and corners
constexpr int band = 14;   // height of the top band
constexpr int bottom = 12; // height of the bottom edge and corners
constexpr int middle = 4;  // the stretched pieces, across or down
constexpr int radius = 7;

// A panel at its smallest size, cut into the nine pieces afterwards, so the
// seams between them match exactly. Only the top band shades downwards; every
// piece that is stretched is even along the direction it is stretched in.
QImage whole()
{
    const int width = side + middle + side;
    const int height = band + middle + bottom;
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
    QLinearGradient shade(0, 0, 0, band);
    shade.setColorAt(0, QColor(74, 74, 74));
    shade.setColorAt(1, panel);
    p.setPen(QColor(86, 86, 86));
    p.setBrush(shade);
    p.drawRoundedRect(body, radius, radius);

    p.setPen(QColor(255, 255, 255, 22));
    p.drawLine(QPointF(radius, 1.5), QPointF(width - radius, 1.5));
    return image;
}

} // namespace

ImageList panelSkin()
{
    const QImage image = whole();
    const int right = side + middle;
    const int low = band + middle;
    const QString folder = QStringLiteral("background");
    return {
        { folder, QStringLiteral("topleft"), image.copy(0, 0, side, band) },
        { folder, QStringLiteral("topcenter"), image.copy(side, 0, middle, band) },
        { folder, QStringLiteral("topright"), image.copy(right, 0, side, band) },
        { folder, QStringLiteral("bottomleft"), image.copy(0, band, side, middle) },
        { folder, QStringLiteral("bottomfill"), image.copy(side, band, middle, middle) },
        { folder, QStringLiteral("bottomrightedge"), image.copy(right, band, side, middle) },
        { folder, QStringLiteral("bottomleftcorner"), image.copy(0, low, side, bottom) },
        { folder, QStringLiteral("bottomedge"), image.copy(side, low, middle, bottom) },
        { folder, QStringLiteral("bottomrightcorner"), image.copy(right, low, side, bottom) },
    };
}

} // namespace Art
