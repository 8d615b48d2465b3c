// Every file below a folder, depth first.
#pragma once

#include <vector>

#include "framework/folderitem.h"

namespace Extensions {

// The files below `folder` in listing order, what a subfolder holds standing
// where the subfolder stands; folders themselves are never listed. Empty for
// nil, for a file and for an empty folder. `folder` itself may be a link to
// a folder; below it the walk stays in the tree, as cp -r and find do: a
// link to a folder is neither entered nor listed, a link to a file is
// listed as a file. A folder reached a second time (a bind mount of an
// enclosing folder) is not entered again.
std::vector<FolderItem> recurseFolder(const FolderItem &folder);

} // namespace Extensions
