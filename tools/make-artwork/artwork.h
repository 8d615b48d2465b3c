// What every piece of the artwork shares: its colours, the named image it
// becomes, and the canvas it is drawn on.
#pragma once

#include <vector>

#include <QColor>
#include <QImage>
#include <QString>

namespace Art {

// The window is black; labels and popup text are (195, 196, 195); the panel
// behind the controls is the popup's own background (61, 61, 61).
inline const QColor window(0, 0, 0);
inline const QColor text(195, 196, 195);
inline const QColor panel(61, 61, 61);
inline const QColor dimText(118, 118, 118);

struct NamedImage
{
    QString subfolder; // empty for the graphics folder itself
    QString name;
    QImage image;
};

using ImageList = std::vector<NamedImage>;

// A transparent canvas to paint on.
inline QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace Art
