#include "buttonskin.h"

#include <QLinearGradient>
#include <QPainter>

namespace Art {
namespace {

// Ends of 10 pixels are kept and the middle is stretched, so the corners must
// lie within the ends and the middle must be even across.
constexpr int width = 40;
constexpr int height = 22;

QImage skin(const QColor &top, const QColor &bottom, const QColor &border, const QColor &highlight)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(border);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0), 4, 4);
    p.setPen(highlight);
    p.drawLine(QPointF(4, 1.5), QPointF(width - 4, 1.5));
    return image;
}

} // namespace

ImageList buttonSkin()
{
    const QString folder = QStringLiteral("pushbutton");
    const QColor edge(58, 58, 58);
    return {
        { folder, QStringLiteral("Button"),
          skin(QColor(112, 112, 112), QColor(92, 92, 92), edge, QColor(255, 255, 255, 40)) },
        { folder, QStringLiteral("ButtonHover"),
          skin(QColor(126, 126, 126), QColor(104, 104, 104), edge, QColor(255, 255, 255, 55)) },
        { folder, QStringLiteral("ButtonPressed"),
          skin(QColor(74, 74, 74), QColor(88, 88, 88), edge, QColor(0, 0, 0, 50)) },
        { folder, QStringLiteral("ButtonDisabled"),
          skin(QColor(112, 112, 112), QColor(112, 112, 112), QColor(98, 98, 98), Qt::transparent) },
    };
}

} // namespace Art
