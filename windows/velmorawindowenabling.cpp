// Enabling and disabling profiles by their check boxes and from the Edit
// menu: a ticked box moves the profile's file into the active folder, a
// cleared one into the disabled folder, and a move that cannot be made puts
// the box back as it was.
#include "windows/velmorawindow.h"

#include <algorithm>

#include "core/dngmanager.h"
#include "framework/listbox.h"

namespace {

// Moves the profile's file into the folder its box now asks for; false,
// with nothing moved, when the move is refused.
bool moveToCheckedFolder(const DNGPtr &profile, bool checked)
{
    if (!profile)
        return false;
    const auto &profiles = DNGManager::Profiles;
    if (std::find(profiles.begin(), profiles.end(), profile) == profiles.end())
        return false;
    const FolderItem &target = checked ? DNGManager::DNGFolder : DNGManager::DNGDisabled;
    if (target.isNull() || !target.Exists())
        return false;
    return profile->moveToFolder(target);
}

// A row's text colours follow its box, so the whole row is drawn again.
void invalidateRow(Listbox &list, int row)
{
    for (int column = 0; column < list.ColumnCount(); ++column)
        list.InvalidateCell(row, column);
}

// Sets the box of every selected row that says otherwise, top to bottom,
// and lets `changed` act on each row at once: a refusal puts back only that
// row's box.
template<typename Changed>
void setSelectedChecks(Listbox &list, bool checked, Changed changed)
{
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Selected(row) && list.CellCheck(row, 0) != checked) {
            list.CellCheck(row, 0, checked);
            changed(row);
        }
    }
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
    if (!moveToCheckedFolder(rowRecord(row), ProfileList->CellCheck(row, 0)))
        ProfileList->CellCheck(row, 0, !ProfileList->CellCheck(row, 0));
    invalidateRow(*ProfileList, row);
}

bool VelmoraWindow::EditEnableSelection_Action()
{
    setSelectedChecks(*ProfileList, true, [this](int row) { CheckChanged(row, 0); });
    return true;
}

bool VelmoraWindow::EditDisableSelection_Action()
{
    setSelectedChecks(*ProfileList, false, [this](int row) { CheckChanged(row, 0); });
    return true;
}
