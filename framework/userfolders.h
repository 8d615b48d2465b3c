// The user's application-data and preferences folders. On Linux they come
// from XDG_DATA_HOME and XDG_CONFIG_HOME (or HOME) as bytes: a name there
// that is not valid UTF-8 must still name the very folder.
#pragma once

#include "framework/folderitem.h"

namespace UserFolders {

FolderItem applicationData();
FolderItem preferences();

} // namespace UserFolders
