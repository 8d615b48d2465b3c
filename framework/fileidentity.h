// What tells one file or folder from every other while it exists.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include <sys/types.h>

// Its device and inode.
using FileIdentity = std::pair<dev_t, ino_t>;

// Of the item open as `fd`.
std::optional<FileIdentity> identityOf(int fd);
// Of the item at `path` in the folder open as `folder` (AT_FDCWD: the working
// folder), a symbolic link followed; none where it cannot be reached.
std::optional<FileIdentity> identityAt(int folder, const std::filesystem::path &path);
