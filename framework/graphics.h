// A drawing context over an image (a picture's own or a canvas's surface) or
// over a painter that someone else is painting with (a list cell). Holds its
// colour and text style between calls; each call draws at once.
#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class Picture;
class QPaintDevice;
class QPainter;

class Graphics
{
public:
    // In DrawPicture, a width or height of NaturalSize means the picture's own.
    static constexpr int NaturalSize = -10000;

    // `changed` runs after every call that drew something.
    explicit Graphics(QImage *target, std::function<void()> changed = {});
    // Draws through `painter`, whose origin and clip its owner has set to the
    // area drawn on, of `size`. The painter's state is kept between calls.
    Graphics(QPainter &painter, QSize size);

    // For a context over an image: until called again with nullptr, draws
    // through `painter` over an area of `size` in place of the image, keeping
    // its colour and text style.
    void drawThrough(QPainter *painter, QSize size = QSize());

    int Width() const;
    int Height() const;

    QColor ForeColor() const { return m_foreColor; }
    void ForeColor(const QColor &colour) { m_foreColor = colour; }

    // "System" is the application's default font family; a size of 0 its
    // default size. Other sizes are in pixels.
    QString TextFont() const { return m_textFont; }
    void TextFont(const QString &name) { m_textFont = name; }
    double TextSize() const { return m_textSize; }
    void TextSize(double size) { m_textSize = size; }
    bool Bold() const { return m_bold; }
    void Bold(bool on) { m_bold = on; }
    bool Italic() const { return m_italic; }
    void Italic(bool on) { m_italic = on; }
    bool Underline() const { return m_underline; }
    void Underline(bool on) { m_underline = on; }

    void FillRect(int x, int y, int width, int height);
    // The ellipse inscribed in the rectangle.
    void FillOval(int x, int y, int width, int height);
    // A one-pixel outline just inside the rectangle.
    void DrawRect(int x, int y, int width, int height);

    // At the picture's own size.
    void DrawPicture(const std::shared_ptr<Picture> &picture, int x, int y);
    // The source rectangle scaled into the destination rectangle; an empty
    // or negative rectangle draws nothing.
    void DrawPicture(const std::shared_ptr<Picture> &picture, int x, int y, int width, int height,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);

    // y is the baseline. A wrap width above 0 wraps the text within it, or,
    // condensed, keeps it on one line cut to that width.
    void DrawString(const QString &text, int x, int y, int wrapWidth = 0, bool condense = false);
    double StringWidth(const QString &text) const;
    int TextAscent() const;

    QFont font() const;

private:
    template<typename Draw> void paint(Draw draw);
    // What text is measured against.
    QPaintDevice *device() const;

    QImage *m_target = nullptr;
    QPainter *m_painter = nullptr;
    QSize m_size;
    std::function<void()> m_changed;
    QColor m_foreColor { Qt::black };
    QString m_textFont { QStringLiteral("System") };
    double m_textSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
};
