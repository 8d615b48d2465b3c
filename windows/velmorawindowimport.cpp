// Imports by drop: every profile file dropped on the list, or lying at any
// depth in a dropped folder, is copied into the active folder unless its
// file name is taken there or in the disabled folder; the refused names are
// reported.
#include "windows/velmorawindow.h"

#include <cerrno>
#include <vector>

#include "core/dngmanager.h"
#include "core/filefailures.h"
#include "core/folderlisting.h"
#include "core/localization.h"
#include "framework/dragitem.h"
#include "windows/installationstatus.h"

namespace {

// The file-system items of the drag, in its order; the first must be one.
std::vector<FolderItem> droppedItems(DragItem &obj)
{
    std::vector<FolderItem> items { obj.FolderItem() };
    while (obj.NextItem()) {
        if (obj.FolderItemAvailable())
            items.push_back(obj.FolderItem());
    }
    return items;
}

// The profile files among the dropped items and below the dropped folders.
std::vector<FolderItem> profileFiles(const std::vector<FolderItem> &dropped)
{
    std::vector<FolderItem> found;
    const auto take = [&found](const FolderItem &file) {
        if (DNGManager::hasProfileSuffix(file.Name()))
            found.push_back(file);
    };
    for (const FolderItem &item : dropped) {
        if (!item.Directory()) {
            take(item);
            continue;
        }
        for (const FolderItem &file : Extensions::recurseFolder(item))
            take(file);
    }
    return found;
}

bool nameTaken(const FolderItem &file)
{
    return DNGManager::DNGFolder.ChildNamedAs(file).Exists() || DNGManager::DNGDisabled.ChildNamedAs(file).Exists();
}

} // namespace

void VelmoraWindow::ProfileList_DropObject(DragItem &obj, int)
{
    if (DNGManager::DNGFolder.isNull() || !DNGManager::DNGFolder.Exists())
        return;
    if (!obj.FolderItemAvailable())
        return;
    QStringList refused;
    FileFailures failures;
    // Each copy lands before the next name is tested, so a second file of
    // the same name is refused. A copy never replaces an item that appeared
    // since the test.
    for (const FolderItem &file : profileFiles(droppedItems(obj))) {
        if (nameTaken(file))
            refused.append(file.Name());
        else if (!file.CopyFileTo(DNGManager::DNGFolder.ChildNamedAs(file)))
            failures.add(file, errno);
    }
    refreshDNGList();
    if (!refused.isEmpty())
        showImportStatus(refused);
    failures.tell(Localization::klDNGProfileImportFailedMessage());
}

void VelmoraWindow::showImportStatus(const QStringList &names)
{
    InstallationStatus status(names, this);
    status.ShowModal();
}
