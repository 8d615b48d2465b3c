// The device and inode number of a file or folder: what tells it from every
// other item while it exists, though not from a later file given the same
// number.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include <sys/types.h>

using FileNode = std::pair<dev_t, ino_t>;

// Of the item open as `fd`.
std::optional<FileNode> nodeOf(int fd);
// Of the item at `path` in the folder open as `folder` (AT_FDCWD: the working
// folder), a symbolic link followed; none where it cannot be reached.
std::optional<FileNode> nodeAt(int folder, const std::filesystem::path &path);
