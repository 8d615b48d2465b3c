#include "framework/picture.h"

Picture::Picture(QImage image)
    : m_image(std::move(image))
{
}

std::shared_ptr<Picture> Picture::NewPicture(int width, int height, int depth)
{
    Q_UNUSED(depth);
    QImage image(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return std::make_shared<Picture>(std::move(image));
}
