// Delete, export, reload, the profile folder, the user manual, the web site
// and About.
#include "windows/velmorawindow.h"

bool VelmoraWindow::ProfileList_KeyDown(const QString &)
{
    return false;
}

void VelmoraWindow::doMoveToTrash()
{
}

bool VelmoraWindow::FileDeleteProfile_Action()
{
    return true;
}

bool VelmoraWindow::FileExport_Action()
{
    return true;
}

bool VelmoraWindow::FileReload_Action()
{
    refreshDNGList();
    return true;
}

bool VelmoraWindow::FileOpenDNGFolder_Action()
{
    return true;
}

bool VelmoraWindow::HelpUserManual_Action()
{
    return true;
}

bool VelmoraWindow::HelpWebsite_Action()
{
    return true;
}

bool VelmoraWindow::AppleAbout_Action()
{
    return true;
}
