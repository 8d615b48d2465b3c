// Opening and closing the main window: the profile folders are found and
// prepared, the list filled and the saved camera chosen again; closing
// saves the placement and quits.
#include "windows/velmorawindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include "controls/cvpopupmenu.h"
#include "core/dngmanager.h"
#include "core/preferencefile.h"
#include "core/preferences.h"
#include "core/windowplacement.h"
#include "framework/listbox.h"
#include "framework/userfolders.h"
#include "windows/appversion.h"

namespace {

const QString PlacementPrefix = QStringLiteral("DNGVelmora");

// The active folder, when every level of it exists; nothing is created.
bool findActiveFolder(const FolderItem &data)
{
    FolderItem folder = data;
    for (const char *level : { "Adobe", "CameraRaw", "CameraProfiles" }) {
        folder = folder.Child(QString::fromLatin1(level));
        if (!folder.Exists())
            return false;
    }
    DNGManager::DNGFolder = folder;
    return true;
}

// The disabled folder, each missing level created in turn. When a level
// cannot be made, DNGDisabled names that missing item.
bool prepareDisabledFolder(const FolderItem &data)
{
    DNGManager::DNGDisabled = data;
    for (const char *level : { "Corvane", "DisabledDNGProfiles" }) {
        DNGManager::DNGDisabled = DNGManager::DNGDisabled.Child(QString::fromLatin1(level));
        if (!DNGManager::DNGDisabled.Exists())
            DNGManager::DNGDisabled.CreateAsFolder();
        if (!DNGManager::DNGDisabled.Exists())
            return false;
    }
    return true;
}

// Moves the profiles of the older "Disabled" folder inside the active folder
// into the disabled folder; the older folder is then removed when empty and
// otherwise renamed, so it is not migrated again. A link of that name is not
// the older folder: it could lead to any folder, the active one included.
void migrateOlderDisabledFolder()
{
    const FolderItem older = DNGManager::DNGFolder.Child(QStringLiteral("Disabled"));
    if (!older.Directory() || older.isLink())
        return;
    // Downwards, so the numbers of the items still to visit stay the same.
    for (int i = older.Count(); i >= 1; --i) {
        const FolderItem item = older.Item(i);
        if (DNGManager::hasProfileSuffix(item.Name()))
            item.MoveFileTo(DNGManager::DNGDisabled.ChildNamedAs(item));
    }
    if (older.Count() == 0)
        older.Delete();
    else
        FolderItem(older).setName(QStringLiteral("_Disabled"));
}

} // namespace

PreferenceFile &VelmoraWindow::preferences()
{
    return Preferences::existingUserPrefs("main window");
}

QString VelmoraWindow::releaseSuffix(int stageCode, int major, int minor, int bug, int nonRelease)
{
    static const QStringList stages = { QStringLiteral("Development"), QStringLiteral("Alpha"),
                                        QStringLiteral("Beta") };
    if (stageCode < 0 || stageCode >= stages.size())
        return {};
    return QStringLiteral("  (%1 %2.%3.%4 - %5)").arg(stages[stageCode]).arg(major).arg(minor).arg(bug).arg(nonRelease);
}

bool VelmoraWindow::findProfileFolders()
{
    const FolderItem data = UserFolders::applicationData();
    if (data.isNull() || !findActiveFolder(data) || !prepareDisabledFolder(data))
        return false;
    DNGManager::removeLeftoverTemporaryFiles();
    migrateOlderDisabledFolder();
    return true;
}

void VelmoraWindow::Event_Open()
{
    const QString savedCamera = preferences().StringValue(QStringLiteral("CameraSelection")).trimmed();
    ProfileList->DefaultRowHeight(18);
    Extensions::RestoreWindowLocation(this, PlacementPrefix, true, true);
    Title(Title()
          + releaseSuffix(AppVersion::StageCode, AppVersion::MajorVersion, AppVersion::MinorVersion,
                          AppVersion::BugVersion, AppVersion::NonReleaseVersion));

    if (findProfileFolders()) {
        refreshDNGList();
        selectCamera(savedCamera);
    }
    // Whether the active folder is known decides one of the menu commands.
    EnableMenuItems();
}

bool VelmoraWindow::Event_CancelClose(bool)
{
    Extensions::SaveWindowLocation(this, PlacementPrefix, true, true);
    return false;
}

void VelmoraWindow::Event_Close()
{
    QCoreApplication::quit();
}

bool VelmoraWindow::Event_KeyDown(const QString &key)
{
    if (key.compare(QLatin1String("w"), Qt::CaseInsensitive) != 0
        || !(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        return false;
    // Closing takes the usual way, which saves the placement and quits.
    Close();
    return true;
}
