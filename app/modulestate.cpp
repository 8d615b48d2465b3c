#include "app/modulestate.h"

#include "core/appfiletypes.h"
#include "core/preferences.h"

void releaseModuleState()
{
    AppFileTypes::release();
    Preferences::release();
}
