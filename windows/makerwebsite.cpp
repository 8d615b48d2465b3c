#include "windows/makerwebsite.h"

#include "core/localization.h"
#include "framework/desktop.h"
#include "framework/msgbox.h"
#include "windows/maker.h"

namespace Maker {

void ShowWebsite()
{
    if (!Desktop::open(Website()))
        MsgBox(Localization::klWebsiteNotOpened().arg(Website().toString()));
}

} // namespace Maker
