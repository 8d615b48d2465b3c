// The two profile folders and the records read from them at the last refresh.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "core/dng.h"
#include "framework/folderitem.h"

namespace DNGManager {

extern FolderItem DNGFolder;   // the active folder; nil until found
extern FolderItem DNGDisabled; // the folder of disabled profiles; nil until set
extern std::vector<DNGPtr> Profiles;

// Whether `fileName` ends in the profile suffix ".dcp", in any letter case.
bool hasProfileSuffix(const QString &fileName);

// A record for every item directly in `folder` whose name ends in ".dcp" (any
// case), in the folder's item order; appends each new camera model (trimmed,
// compared ignoring case) to `cameras`.
std::vector<DNGPtr> listProfiles(const FolderItem &folder, QStringList &cameras);

// Whether a record of Profiles holds the profile name `name`, ignoring case.
bool profileExists(const QString &name);

// Removes from both folders the temporary files of saves and copies that
// ended without finishing (a crash, a kill), never one still being written.
void removeLeftoverTemporaryFiles();

void release();

} // namespace DNGManager
