#include "app/modulestate.h"

#include "controls/cvpopupmenu.h"
#include "controls/cvpushbutton.h"
#include "core/appfiletypes.h"
#include "core/dngmanager.h"
#include "core/graphicslibrary.h"
#include "core/preferences.h"

void releaseModuleState()
{
    AppFileTypes::release();
    GraphicsLibrary::release();
    Preferences::release();
    DNGManager::release();
    cvPopupMenu::release();
    cvPushButton::release();
}
