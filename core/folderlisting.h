// Every file below a folder, depth first.
#pragma once

#include <vector>

#include "framework/folderitem.h"

namespace Extensions {

// The files below `folder` in listing order, what a subfolder holds standing
// where the subfolder stands; folders themselves are never listed. Empty for
// nil, for a file and for an empty folder. A folder reached a second time
// (through a link, same device and inode) is not entered again, so a link to
// an enclosing folder cannot make the descent endless.
std::vector<FolderItem> recurseFolder(const FolderItem &folder);

} // namespace Extensions
