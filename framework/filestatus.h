// The status of a file, with its birth time where the file system records
// one: one statx reader serves the creation date and the identity of a file.
#pragma once

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

// The status of the item at `path` in the folder open as `folder`
// (AT_FDCWD: the working folder), a symbolic link followed unless `flags`
// hold AT_SYMLINK_NOFOLLOW; none when nothing is there. stx_mask holds
// STATX_BTIME only where the file system records a birth time (tmpfs, xfs,
// btrfs, ext4 with inodes of 256 bytes, not of 128). Where statx itself is
// refused (older container sandboxes answer EPERM), the status comes from
// fstatat, without a birth time.
std::optional<struct statx> fileStatusAt(int folder, const char *path, int flags = 0);

// Of the item at `path`, a symbolic link followed.
inline std::optional<struct statx> fileStatus(const char *path)
{
    return fileStatusAt(AT_FDCWD, path);
}

// Of the item open as `fd`.
inline std::optional<struct statx> fileStatusOf(int fd)
{
    return fileStatusAt(fd, "", AT_EMPTY_PATH);
}
