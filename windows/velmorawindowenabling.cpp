// Enabling and disabling profiles by their check boxes and from the Edit menu.
#include "windows/velmorawindow.h"

void VelmoraWindow::ProfileList_CellAction(int, int)
{
}

void VelmoraWindow::CheckChanged(int, int)
{
}

bool VelmoraWindow::EditEnableSelection_Action()
{
    return true;
}

bool VelmoraWindow::EditDisableSelection_Action()
{
    return true;
}
