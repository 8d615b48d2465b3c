// Delete, export, reload, the profile folder, the user manual, the web site
// and About.
#include "windows/velmorawindow.h"

#include <cerrno>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

#include "core/dngmanager.h"
#include "core/filefailures.h"
#include "core/localization.h"
#include "core/resourcefolder.h"
#include "core/utilities.h"
#include "framework/desktop.h"
#include "framework/listbox.h"
#include "framework/msgbox.h"
#include "windows/aboutwindow.h"
#include "windows/makerwebsite.h"

namespace {

constexpr char16_t Backspace = 8;

// Qt's folder chooser has no place for a prompt: it goes in a row of its own
// above the chooser's rows.
void addPrompt(QFileDialog &dialog, const QString &prompt)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return;
    struct Placed
    {
        QLayoutItem *item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    while (grid->count() > 0) {
        Placed one {};
        grid->getItemPosition(0, &one.row, &one.column, &one.rowSpan, &one.columnSpan);
        one.item = grid->takeAt(0);
        placed.push_back(one);
    }
    for (const Placed &one : placed)
        grid->addItem(one.item, one.row + 1, one.column, one.rowSpan, one.columnSpan);
    auto *label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, -1);
}

// The desktop folder, or the home folder where the desktop has none: a
// chooser started in a missing folder offers that folder's name, which
// cannot be chosen.
QString startFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

// The folder the user chooses for an export; the nil item when cancelled.
FolderItem chooseExportFolder(QWidget *parent)
{
    QFileDialog dialog(parent, Localization::kLExportDNGProfilesTitle(), startFolder());
    // Qt's own chooser on every platform, the only one that shows the prompt.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, DefaultLocalization::klSelect());
    addPrompt(dialog, Localization::klSelectSaveProfile());
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return FolderItem::fromQString(dialog.selectedFiles().constFirst());
}

} // namespace

bool VelmoraWindow::ProfileList_KeyDown(const QString &key)
{
    if (ProfileList->SelCount() != 0 && key.startsWith(QChar(Backspace))) {
        doMoveToTrash();
        return true;
    }
    return false;
}

void VelmoraWindow::doMoveToTrash()
{
    if (!Utilities::confirm(Localization::klDeleteDNGProfileWarning(), this))
        return;
    FileFailures failures;
    const std::vector<DNGPtr> profiles = selectedProfiles();
    for (auto profile = profiles.rbegin(); profile != profiles.rend(); ++profile) {
        switch ((*profile)->moveToTrash()) {
        case DNG::MoveResult::Moved:
            break;
        case DNG::MoveResult::FileChanged:
            failures.add((*profile)->fileLocation(), Localization::klProfileChangedErrorMessage());
            break;
        case DNG::MoveResult::Refused: {
            const int error = errno;
            failures.add((*profile)->fileLocation(), error);
            break;
        }
        }
    }
    refreshDNGList();
    failures.tell(Localization::klDNGProfileDeleteFailedMessage());
}

bool VelmoraWindow::FileDeleteProfile_Action()
{
    doMoveToTrash();
    return true;
}

bool VelmoraWindow::FileExport_Action()
{
    const FolderItem folder = chooseExportFolder(this);
    if (folder.isNull())
        return true;
    FileFailures failures;
    for (const DNGPtr &profile : selectedProfiles()) {
        const DNG::ExportResult exported = profile->exportToFolder(folder);
        const int error = errno;
        if (exported == DNG::ExportResult::NameTaken) {
            MsgBox(Localization::klFileExistsErrorMessage());
            break;
        }
        if (exported == DNG::ExportResult::FileChanged)
            failures.add(profile->fileLocation(), Localization::klProfileChangedErrorMessage());
        else if (exported == DNG::ExportResult::Refused)
            failures.add(profile->fileLocation(), error);
    }
    failures.tell(Localization::klDNGProfileExportFailedMessage());
    return true;
}

bool VelmoraWindow::FileReload_Action()
{
    // An active folder made since the opening is found now, it is never made
    // here; a disabled folder that could not be made then is made now.
    if (DNGManager::DNGFolder.isNull() || !DNGManager::DNGDisabled.Exists())
        findProfileFolders();
    refreshDNGList();
    return true;
}

bool VelmoraWindow::FileOpenDNGFolder_Action()
{
    if (!DNGManager::DNGFolder.isNull())
        DNGManager::DNGFolder.Launch(this, Desktop::tellWhenNotOpened(Localization::klDNGProfileFolderNotOpened()));
    return true;
}

bool VelmoraWindow::HelpUserManual_Action()
{
    const FolderItem manual = Extensions::GetResourceFolder(QCoreApplication::instance())
                                  .Child(QStringLiteral("documentation"))
                                  .Child(Localization::kLang())
                                  .Child(QStringLiteral("DNGVelmora.pdf"));
    if (manual.Exists()) {
        manual.Launch(this, Desktop::tellWhenNotOpened(Localization::klUserManualNotOpened()));
        return true;
    }
    MsgBox(Localization::klUserManualNotFound());
    return false;
}

bool VelmoraWindow::HelpWebsite_Action()
{
    Maker::ShowWebsite(this);
    return true;
}

bool VelmoraWindow::AppleAbout_Action()
{
    AboutWindow::instance()->Show();
    return true;
}
