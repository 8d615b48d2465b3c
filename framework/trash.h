// Moving a file to the desktop's trash, where the file manager can restore it.
// On Linux this follows the freedesktop.org trash layout: the home trash under
// the user's data folder for files on its file system, a per-mount trash at the
// top of any other file system.
#pragma once

#include <filesystem>

namespace Trash {

// Moves the item into the trash. On failure the item stays where it was, the
// trash holds no trace of the attempt, and on Linux errno says why.
bool moveToTrash(const std::filesystem::path &item);

} // namespace Trash
