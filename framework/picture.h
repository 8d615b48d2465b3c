// An image the program draws into or from. Pictures are shared: a cached
// picture is handed to every user as the same object.
#pragma once

#include <memory>

#include <QImage>

class Picture
{
public:
    explicit Picture(QImage image);
    // A new, fully transparent picture; depth 32 is the only depth in use.
    static std::shared_ptr<Picture> NewPicture(int width, int height, int depth = 32);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

private:
    QImage m_image;
};

using PicturePtr = std::shared_ptr<Picture>;
