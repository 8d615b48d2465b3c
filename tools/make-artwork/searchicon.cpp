#include "searchicon.h"

#include <QPainter>

namespace Art {

// Small enough to sit inside the 24 x 22 cap, centred, without touching its
// rounded edge; dark grey on the cap's white.
ImageList searchIcon()
{
    QImage image = canvas(12, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(96, 96, 96);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.8, 4.8), 3.6, 3.6);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7.6, 7.6), QPointF(10.8, 10.8));
    return { { {}, QStringLiteral("search"), image } };
}

} // namespace Art
