// One white, rounded end cap of the search field, on a transparent ground;
// the right cap carries the search icon. Its owner's isLeft answer, asked at
// every paint, decides the shape.
#pragma once

#include <functional>

#include "framework/canvas.h"
#include "framework/picture.h"

class roundedField : public Canvas
{
    Q_OBJECT

public:
    explicit roundedField(QWidget *parent = nullptr);

    // True for the left cap; without a handler the answer is False.
    std::function<bool()> isLeft;

    void Event_Paint(::Graphics *g) override;

private:
    bool askIsLeft() const { return isLeft ? isLeft() : false; }
    void doDraw();

    PicturePtr pic;
};
