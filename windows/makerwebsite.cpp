/*
 * Opens Maker::Website() through Desktop::open, along with a localized notice that carries the
 * address, for when opening fails.
 */
#include "windows/makerwebsite.h"

#include "core/localization.h"
#include "framework/desktop.h"
#include "windows/maker.h"

namespace Maker {

void ShowWebsite(const QObject *window)
{
    Desktop::open(Website(), window,
                  Desktop::tellWhenNotOpened(Localization::klWebsiteNotOpened().arg(Website().toString())));
}

} // namespace Maker
