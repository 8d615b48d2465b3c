#include "framework/desktop.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace {

Desktop::Opener &installedOpener()
{
    static Desktop::Opener opener;
    return opener;
}

// The offscreen platform has no desktop to open anything on.
bool openWithDesktop(const QUrl &url)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace

namespace Desktop {

bool open(const QUrl &url)
{
    const Opener &opener = installedOpener();
    return opener ? opener(url) : openWithDesktop(url);
}

void setOpener(Opener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace Desktop
