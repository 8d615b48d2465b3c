// Renaming a profile in its name cell: the editor opens by double click or
// Rename Profile, refuses the characters no profile name may hold as they
// are typed, and commits when it closes. The record writes the new name
// into the profile and gives its file the same name.
#include "windows/velmorawindow.h"

#include <algorithm>

#include "core/dngmanager.h"
#include "core/localization.h"
#include "framework/celleditor.h"
#include "framework/listbox.h"
#include "framework/msgbox.h"

namespace {

constexpr int nameColumn = 1;

void editSelectedName(Listbox &list)
{
    if (list.ListIndex() != -1)
        list.EditCell(list.ListIndex(), nameColumn);
}

bool holdsAny(const QString &name, const QStringList &characters)
{
    return std::any_of(characters.begin(), characters.end(),
                       [&name](const QString &character) { return name.contains(character); });
}

} // namespace

void VelmoraWindow::ProfileList_DoubleClick()
{
    editSelectedName(*ProfileList);
}

bool VelmoraWindow::FileRenameProfile_Action()
{
    editSelectedName(*ProfileList);
    return true;
}

bool VelmoraWindow::ProfileList_CellKeyDown(int row, int column, const QString &key)
{
    if (column != nameColumn || row < 0 || row > ProfileList->ListCount() - 1)
        return false;
    if (reservedCharacters.contains(key))
        return true;
    const CellEditor *editor = ProfileList->ActiveCell();
    if (!editor)
        return false;
    static const QStringList notFirst { QStringLiteral("."), QStringLiteral("-"), QStringLiteral(" ") };
    return notFirst.contains(key) && editor->SelStart() == 0;
}

void VelmoraWindow::ProfileList_CellLostFocus(int row, int column)
{
    if (row < 0 || row > ProfileList->ListCount() - 1 || column != nameColumn)
        return;
    const DNGPtr profile = rowRecord(row);
    if (!profile)
        return;
    const QString oldName = profile->cameraProfileName();
    const QString newName = ProfileList->Cell(row, nameColumn);
    if (newName.compare(oldName, Qt::CaseInsensitive) == 0)
        return;
    // A pasted reserved character, or a name of nothing but blanks, which
    // would leave the profile nameless and its file named ".dcp".
    if (holdsAny(newName, reservedCharacters) || newName.trimmed().isEmpty()) {
        ProfileList->Cell(row, nameColumn, oldName);
        return;
    }
    if (DNGManager::profileExists(newName)) {
        MsgBox(Localization::klDuplicateFileNameErrorMessage());
        ProfileList->Cell(row, nameColumn, oldName);
        return;
    }
    profile->cameraProfileName(newName);
    ProfileList->Cell(row, nameColumn, profile->cameraProfileName());
    const bool marked = nameDiffersFromFile(profile->cameraProfileName(), profile->fileLocation());
    ProfileList->CellItalic(row, nameColumn, marked);
    ProfileList->CellBold(row, nameColumn, marked);
}
