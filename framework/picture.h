// An image the program draws into or from. Pictures are shared: a cached
// picture is handed to every user as the same object.
#pragma once

#include <memory>

#include <QImage>

class Graphics;

class Picture
{
public:
    explicit Picture(QImage image);
    ~Picture();
    // Its drawing context and its mask refer to this very picture.
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // A new, fully transparent picture; depth 32 is the only depth in use.
    static std::shared_ptr<Picture> NewPicture(int width, int height, int depth = 32);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage &image() const { return m_image; }
    QImage &image() { return m_image; }

    // The drawing context of this picture, made on first use and kept.
    ::Graphics *Graphics();

    // The mask: a picture of the same size in which white marks a transparent
    // pixel and black an opaque one (grey, partly transparent). A new mask is
    // black, so making one changes nothing. nullptr when there is none and
    // `create` is false.
    std::shared_ptr<Picture> Mask(bool create);

    // What drawing this picture puts down: the image, its transparency
    // narrowed by the mask when there is one.
    QImage drawable() const;

private:
    QImage m_image;
    std::unique_ptr<::Graphics> m_graphics;
    std::shared_ptr<Picture> m_mask;
};

using PicturePtr = std::shared_ptr<Picture>;
