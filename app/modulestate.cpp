/*
 * Releases each module's shared state after the event loop has ended, from the menu bar first to
 * the push buttons last, one module after another.
 */
#include "app/modulestate.h"

#include "controls/cvpopupmenu.h"
#include "controls/cvpushbutton.h"
#include "core/appfiletypes.h"
#include "core/dngmanager.h"
#include "core/graphicslibrary.h"
#include "core/preferences.h"
#include "windows/menubar1.h"

void releaseModuleState()
{
    MenuBar1::release();
    AppFileTypes::release();
    GraphicsLibrary::release();
    Preferences::release();
    DNGManager::release();
    cvPopupMenu::release();
    cvPushButton::release();
}
