// Renaming a profile in its name cell.
#include "windows/velmorawindow.h"

void VelmoraWindow::ProfileList_DoubleClick()
{
}

bool VelmoraWindow::ProfileList_CellKeyDown(int, int, const QString &)
{
    return false;
}

void VelmoraWindow::ProfileList_CellLostFocus(int, int)
{
}

bool VelmoraWindow::FileRenameProfile_Action()
{
    return true;
}
