// Importing profiles dropped on the list.
#include "windows/velmorawindow.h"

void VelmoraWindow::ProfileList_DropObject(DragItem &, int)
{
}

void VelmoraWindow::showImportStatus(const QStringList &)
{
}
