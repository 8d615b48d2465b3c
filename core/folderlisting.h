// Every file below a folder, depth first, reached through folder handles.
#pragma once

#include <functional>

#include "core/foundfile.h"
#include "framework/folderitem.h"

namespace Extensions {

// Hands `found` each file below `folder` in listing order, what a subfolder
// holds standing where the subfolder stands; folders themselves are never
// handed over. `folder` itself may be a link to a folder; below it the walk
// stays in the tree, as cp -r and find do: a link to a folder is neither
// entered nor handed over, a link to a file is handed over as a file. Each
// subfolder is opened by its name in the folder it was listed in, never
// through a link, and its files are found through that handle: a folder
// swapped for a link meanwhile is not entered. A folder reached a second
// time (a bind mount of an enclosing folder) is not entered again. Each
// folder that cannot be entered or read through, `folder` included, goes to
// `unreachable` with the errno that said why.
void walkFolder(const FolderItem &folder, const std::function<void(const FoundFile &file)> &found,
                const std::function<void(const FolderItem &folder, int error)> &unreachable);

} // namespace Extensions
