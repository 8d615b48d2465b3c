// Enabling and disabling profiles by their check boxes and from the Edit
// menu: a ticked box moves the profile's file into the active folder, a
// cleared one into the disabled folder, and a move that cannot be made puts
// the box back as it was. A row whose file another program replaced or
// rewrote moves nothing, and the user is told.
#include "windows/velmorawindow.h"

#include <algorithm>

#include "core/dngmanager.h"
#include "core/filefailures.h"
#include "core/localization.h"
#include "framework/listbox.h"

namespace {

// Moves the profile's file into the folder its box now asks for; false,
// with nothing moved, when the move is refused. Only a file that is not the
// row's profile any more is noted in `failures`: the other refusals are
// silent, the box saying enough.
bool moveToCheckedFolder(const DNGPtr &profile, bool checked, FileFailures &failures)
{
    if (!profile)
        return false;
    const auto &profiles = DNGManager::Profiles;
    if (std::find(profiles.begin(), profiles.end(), profile) == profiles.end())
        return false;
    const FolderItem &target = checked ? DNGManager::DNGFolder : DNGManager::DNGDisabled;
    if (target.isNull() || !target.Exists())
        return false;
    switch (profile->moveToFolder(target)) {
    case DNG::MoveResult::Moved:
        return true;
    case DNG::MoveResult::FileChanged:
        failures.add(profile->fileLocation(), Localization::klProfileChangedErrorMessage());
        break;
    case DNG::MoveResult::Refused:
        break;
    }
    return false;
}

// A row's text colours follow its box, so the whole row is drawn again.
void invalidateRow(Listbox &list, int row)
{
    for (int column = 0; column < list.ColumnCount(); ++column)
        list.InvalidateCell(row, column);
}

QString failureHeading(bool checked)
{
    return checked ? Localization::klDNGProfileEnableFailedMessage()
                   : Localization::klDNGProfileDisableFailedMessage();
}

} // namespace

void VelmoraWindow::ProfileList_CellAction(int row, int column)
{
    CheckChanged(row, column);
}

void VelmoraWindow::CheckChanged(int row, int column)
{
    if (!isListRow(row) || column != 0)
        return;
    const bool checked = ProfileList->CellCheck(row, 0);
    FileFailures failures;
    moveRowToCheckedFolder(row, failures);
    failures.tell(failureHeading(checked));
}

void VelmoraWindow::moveRowToCheckedFolder(int row, FileFailures &failures)
{
    const bool checked = ProfileList->CellCheck(row, 0);
    if (!moveToCheckedFolder(rowRecord(row), checked, failures))
        ProfileList->CellCheck(row, 0, !checked);
    invalidateRow(*ProfileList, row);
}

bool VelmoraWindow::EditEnableSelection_Action()
{
    return setSelectedChecks(true);
}

bool VelmoraWindow::EditDisableSelection_Action()
{
    return setSelectedChecks(false);
}

bool VelmoraWindow::setSelectedChecks(bool checked)
{
    FileFailures failures;
    for (int row = 0; row < ProfileList->ListCount(); ++row) {
        if (ProfileList->Selected(row) && ProfileList->CellCheck(row, 0) != checked) {
            ProfileList->CellCheck(row, 0, checked);
            moveRowToCheckedFolder(row, failures);
        }
    }
    failures.tell(failureHeading(checked));
    return true;
}
