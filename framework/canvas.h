// A control that draws itself through its own drawing context, and raises
// the events Open, Paint, MouseDown, MouseUp, MouseEnter and MouseExit. In
// Paint the context draws onto the control; outside Paint it draws onto a
// surface of the control's size and asks for a paint, in which Paint draws
// the control afresh. A subclass overrides the Event_ operations it handles;
// the others call the handler the owner has installed, if any.
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

#include "framework/graphics.h"
#include "framework/picture.h"

class Canvas : public QWidget
{
    Q_OBJECT

public:
    explicit Canvas(QWidget *parent = nullptr);

    // Handlers the owner installs for the events a subclass leaves to it.
    std::function<void()> Open;
    std::function<void(::Graphics *g)> Paint;
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    // The control's own drawing context; nullptr while the control is not
    // shown or has no area to draw on.
    ::Graphics *Graphics();

    // Has the control painted again now, raising Paint.
    void Refresh();

    // A picture shown at the control's top-left corner, at its own size,
    // under whatever Paint draws; nullptr for none.
    PicturePtr Backdrop() const { return m_backdrop; }
    void Backdrop(const PicturePtr &picture);

    // Raised once, when the control is first shown, before its first paint.
    virtual void Event_Open();
    // g is the control's own drawing context, drawing onto the control over
    // its backdrop.
    virtual void Event_Paint(::Graphics *g);
    // Answers whether the press is taken: only a taken press raises MouseUp.
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();

protected:
    // The drawing context whatever the control's size, for the text style
    // it holds.
    ::Graphics &ownGraphics() { return m_graphics; }
    const ::Graphics &ownGraphics() const { return m_graphics; }

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool syncSurface();
    void surfaceChanged();

    QImage m_surface;
    PicturePtr m_backdrop;
    ::Graphics m_graphics;
    bool m_opened = false;
    bool m_painting = false;
    bool m_pressTaken = false;
};
