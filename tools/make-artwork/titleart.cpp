/*
 * Draws the two images that go straight into the graphics folder. "titlebar" is 300 × 45, with a
 * six-coloured ring emblem and a title line above a dimmer subtitle. "velmoratitle" is a 224 × 44
 * two-part wordmark whose end sits 12 pixels from the right edge. All text goes through font(),
 * which names two families in order of preference, sets no hinting and sets a fixed letter
 * spacing.
 */
#include "titleart.h"

#include <QFont>
#include <QPainter>

namespace Art {
namespace {

QFont font(const QStringList &families, qreal pixelSize, QFont::Weight weight, qreal spacing = 0)
{
    QFont f;
    f.setFamilies(families);
    // setPixelSize takes a whole number, so the size is rounded.
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(weight);
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const QStringList wordmarkFamilies = { QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans") };
const QStringList textFamilies = { QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans") };

// A ring of six muted hues: a colour profile's business, said quietly.
void drawEmblem(QPainter &p, const QPointF &centre, qreal radius)
{
    // The pen is as wide as 0.32 of the radius. The arc's box is inset by half that width, so the
    // centred stroke stays within the radius: for radius 14 the pen is 4.48 wide and the box is
    // 23.52 across.
    const qreal ring = radius * 0.32;
    const QRectF arcBox(centre.x() - radius + ring / 2, centre.y() - radius + ring / 2,
                        2 * radius - ring, 2 * radius - ring);
    for (int i = 0; i < 6; ++i) {
        // The hues go 20, 80, 140, …, 320, all at the same low saturation and value.
        const QColor hue = QColor::fromHsv((i * 60 + 20) % 360, 70, 150);
        p.setPen(QPen(hue, ring, Qt::SolidLine, Qt::FlatCap));
        // Angles are in sixteenths of a degree. Each segment starts at 90 - 60i - 4 and runs 52
        // degrees clockwise, so segment 0 covers 86 down to 34. Segment 1 starts at 26, leaving an
        // 8-degree gap between neighbours.
        p.drawArc(arcBox, (90 - i * 60 - 4) * 16, -52 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(195, 196, 195, 60));
    p.drawEllipse(centre, radius * 0.18, radius * 0.18);
}

QImage titleBar()
{
    QImage image = canvas(300, 45);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawEmblem(p, QPointF(30, 23), 14);

    p.setPen(text);
    p.setFont(font(textFamilies, 14, QFont::Normal, 0.4));
    p.drawText(QPointF(56, 22), QStringLiteral("Camera Profile Manager"));
    p.setPen(dimText);
    p.setFont(font(textFamilies, 10, QFont::Normal, 1.2));
    p.drawText(QPointF(57, 36), QStringLiteral("FOR DNG CAMERA PROFILES"));
    return image;
}

QImage productName()
{
    QImage image = canvas(224, 44);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFont dng = font(wordmarkFamilies, 24, QFont::DemiBold, 0.5);
    const QFont name = font(wordmarkFamilies, 24, QFont::Normal, 0.5);
    const QString first = QStringLiteral("DNG ");
    const QString second = QStringLiteral("Velmora");
    // The total advance of both parts is measured before any drawing, so the wordmark can be
    // placed by its right end.
    const qreal width = QFontMetricsF(dng).horizontalAdvance(first)
                      + QFontMetricsF(name).horizontalAdvance(second);
    const qreal baseline = 30;
    // The start is chosen so the wordmark ends 12 pixels from the right edge, x = 224 - 12 -
    // width.
    qreal x = image.width() - 12 - width;
    p.setFont(dng);
    p.setPen(dimText);
    p.drawText(QPointF(x, baseline), first);
    // The second word starts where the first part's advance ends, so the space inside "DNG "
    // separates them.
    x += QFontMetricsF(dng).horizontalAdvance(first);
    p.setFont(name);
    p.setPen(text);
    p.drawText(QPointF(x, baseline), second);
    return image;
}

} // namespace

ImageList titleArt()
{
    return {
        { {}, QStringLiteral("titlebar"), titleBar() },
        { {}, QStringLiteral("velmoratitle"), productName() },
    };
}

} // namespace Art
