// Renaming a profile in its name cell: the editor opens by double click or
// Rename Profile, refuses the characters no profile name may hold as they
// are typed, and commits when it closes. The record writes the new name
// into the profile and gives its file the same name, or refuses it whole;
// a refusal says why and shows the old name again.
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

// Why a new name did not reach the profile, in the user's words.
QString refusalMessage(DNG::SaveResult result)
{
    switch (result) {
    case DNG::SaveResult::Saved:
        break;
    case DNG::SaveResult::NameTaken:
        return Localization::klDuplicateFileNameErrorMessage();
    case DNG::SaveResult::NameTooLong:
        return Localization::klNameTooLongErrorMessage();
    case DNG::SaveResult::FileChanged:
        return Localization::klProfileChangedErrorMessage();
    case DNG::SaveResult::NotAProfile:
        return Localization::klNotAProfileErrorMessage();
    case DNG::SaveResult::DiskFull:
        return Localization::klDiskFullReason();
    case DNG::SaveResult::NotWritten:
        return Localization::klFolderNotWritableErrorMessage();
    case DNG::SaveResult::NameNotWritten:
        return Localization::klNameNotWrittenErrorMessage();
    }
    return QString();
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
    if (column != nameColumn || !isListRow(row))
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
    if (!isListRow(row) || column != nameColumn)
        return;
    const DNGPtr profile = rowRecord(row);
    if (!profile)
        return;
    const QString oldName = profile->cameraProfileName();
    const QString newName = ProfileList->Cell(row, nameColumn);
    // Unchanged, letter case aside: the cell shows the name the profile holds.
    if (newName.compare(oldName, Qt::CaseInsensitive) == 0) {
        ProfileList->Cell(row, nameColumn, oldName);
        return;
    }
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
    const QString refused = refusalMessage(profile->cameraProfileName(newName));
    if (!refused.isEmpty())
        MsgBox(refused);
    // The record answers the new name, or its old one when the rename was
    // refused; its file's name may differ from it.
    const QString name = profile->cameraProfileName();
    ProfileList->Cell(row, nameColumn, name);
    markName(row, name, profile->fileLocation());
}
