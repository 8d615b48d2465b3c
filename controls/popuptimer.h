// The one-shot timer that pops a cvPopupMenu's menu 5 ms after the press, so
// the menu opens once the mouse-down handler has returned.
#pragma once

#include <QTimer>

class cvPopupMenu;

class PopupTimer : public QTimer
{
    Q_OBJECT

public:
    explicit PopupTimer(cvPopupMenu *menu);

    void fire();

    // Back reference to the control, which owns the timer.
    cvPopupMenu *myMenu;

private:
    void Event_Action();
};
