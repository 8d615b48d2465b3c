/*
 * Wraps a QImage with a drawing context made on first use and an optional mask picture. drawable()
 * merges the two by scaling every channel of each pixel by the darkness of the mask pixel over it.
 */
#include "framework/picture.h"

#include "framework/graphics.h"

Picture::Picture(QImage image)
    : m_image(std::move(image))
{
}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::NewPicture(int width, int height, int depth)
{
    Q_UNUSED(depth);
    // A zero or negative size becomes 1, so the image is never null.
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return std::make_shared<Picture>(std::move(image));
}

Graphics *Picture::Graphics()
{
    if (!m_graphics)
        m_graphics = std::make_unique<::Graphics>(&m_image);
    return m_graphics.get();
}

std::shared_ptr<Picture> Picture::Mask(bool create)
{
    if (!m_mask && create) {
        QImage mask(m_image.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::black);
        m_mask = std::make_shared<Picture>(std::move(mask));
    }
    return m_mask;
}

QImage Picture::drawable() const
{
    if (!m_mask)
        return m_image;
    // In premultiplied form all four channels scale by one factor and stay consistent. A mask grey
    // of 128 gives opacity 127, so an alpha of 255 becomes 255 * 127 / 255 = 127.
    QImage result = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage &mask = m_mask->image();
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Outside the mask counts as transparent, like a white mask pixel.
            const int opacity = mask.valid(x, y) ? 255 - qGray(mask.pixel(x, y)) : 0;
            const QRgb p = line[x];
            line[x] = qRgba(qRed(p) * opacity / 255, qGreen(p) * opacity / 255,
                            qBlue(p) * opacity / 255, qAlpha(p) * opacity / 255);
        }
    }
    return result;
}
