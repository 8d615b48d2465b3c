/*
 * fire starts the single-shot 5 ms timer, and its timeout asks the owning menu control to pop.
 */
#include "controls/popuptimer.h"

#include "controls/cvpopupmenu.h"

PopupTimer::PopupTimer(cvPopupMenu *menu)
    : QTimer(menu)
    , myMenu(menu)
{
    setSingleShot(true);
    setInterval(5);
    connect(this, &QTimer::timeout, this, &PopupTimer::Event_Action);
}

void PopupTimer::fire()
{
    start();
}

void PopupTimer::Event_Action()
{
    if (myMenu)
        myMenu->pop();
}
