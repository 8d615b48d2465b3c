#include "framework/userfolders.h"

#include <QtGlobal>

#ifdef Q_OS_MACOS

#include <QStandardPaths>

namespace UserFolders {

FolderItem applicationData()
{
    return FolderItem::fromQString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

FolderItem preferences()
{
    return FolderItem::fromQString(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace UserFolders

#else

#include <filesystem>

#include <QByteArray>

namespace {

// The XDG base-directory rules, kept in bytes: the variable's value when it
// is an absolute path, else the default below the home folder (the root when
// HOME is empty). A relative value is ignored, as the rules say; Qt's
// standard paths would take it as given, relative to the working folder.
FolderItem fromEnvironment(const char *variable, const char *homeDefault)
{
    const QByteArray value = qgetenv(variable);
    if (value.startsWith('/'))
        return FolderItem(value.toStdString());
    const QByteArray home = qgetenv("HOME");
    return FolderItem(std::filesystem::path(home.isEmpty() ? "/" : home.toStdString()) / homeDefault);
}

} // namespace

namespace UserFolders {

FolderItem applicationData()
{
    return fromEnvironment("XDG_DATA_HOME", ".local/share");
}

FolderItem preferences()
{
    return fromEnvironment("XDG_CONFIG_HOME", ".config");
}

} // namespace UserFolders

#endif
