// Imports by drop: every profile file dropped on the list, or lying at any
// depth in a dropped folder, is copied into the active folder unless its
// file name is taken there or in the disabled folder; the refused names are
// reported, and so is each file that could not be copied and each folder
// that could not be walked through.
#include "windows/velmorawindow.h"

#include <cerrno>
#include <optional>
#include <set>
#include <vector>

#include "core/dngmanager.h"
#include "core/filefailures.h"
#include "core/folderlisting.h"
#include "core/foundfile.h"
#include "core/localization.h"
#include "framework/dragitem.h"
#include "framework/filenode.h"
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

bool nameTaken(const FolderItem &file)
{
    return DNGManager::DNGFolder.ChildNamedAs(file).Exists() || DNGManager::DNGDisabled.ChildNamedAs(file).Exists();
}

// What an import brought in and what it could not.
struct ImportOutcome
{
    // The copies made, which a dropped folder that holds the active folder
    // leads the walk to.
    std::set<FileNode> copies;
    QStringList refused; // names taken
    FileFailures failures;
};

// Each copy lands before the next name is tested, so a second file of the
// same name is refused, unless it is that copy itself. A copy never
// replaces an item that appeared since the test. `top` is what was dropped,
// the file or a folder it lies in, from which a failed copy is named.
void importFile(const FoundFile &file, const FolderItem &top, ImportOutcome &outcome)
{
    if (!DNGManager::hasProfileSuffix(file.Name()))
        return;
    if (nameTaken(file.item())) {
        const std::optional<FileNode> node = file.node();
        if (!node || !outcome.copies.contains(*node))
            outcome.refused.append(file.Name());
        return;
    }
    if (const std::optional<FileNode> made = file.CopyFileTo(DNGManager::DNGFolder.ChildNamedAs(file.item())))
        outcome.copies.insert(*made);
    else
        outcome.failures.add(file.item(), top, errno);
}

} // namespace

void VelmoraWindow::ProfileList_DropObject(DragItem &obj, int)
{
    if (DNGManager::DNGFolder.isNull() || !DNGManager::DNGFolder.Exists())
        return;
    if (!obj.FolderItemAvailable())
        return;
    ImportOutcome outcome;
    for (const FolderItem &item : droppedItems(obj)) {
        if (!item.Directory()) {
            importFile(FoundFile(item), item, outcome);
            continue;
        }
        Extensions::walkFolder(
            item, [&outcome, &item](const FoundFile &file) { importFile(file, item, outcome); },
            [&outcome, &item](const FolderItem &folder, int error) { outcome.failures.add(folder, item, error); });
    }
    refreshDNGList();
    if (!outcome.refused.isEmpty())
        showImportStatus(outcome.refused);
    outcome.failures.tell(Localization::klDNGProfileImportFailedMessage());
}

void VelmoraWindow::showImportStatus(const QStringList &names)
{
    InstallationStatus status(names, this);
    status.ShowModal();
}
