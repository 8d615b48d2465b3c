// Pixel helpers for tests that read widget grabs and pictures.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QScreen>
#include <QWidget>

// The widget as it shows on screen, in plain ARGB.
inline QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The widget as its window's repaints left it: unlike grabbed(), which
// paints it afresh, this still shows whatever a repaint left out.
inline QImage onScreen(QWidget &widget)
{
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Whether every pixel of `area` is `colour`.
inline bool allOf(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    return true;
}

// How many pixels of `area` are exactly `colour`.
inline int countOf(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}
