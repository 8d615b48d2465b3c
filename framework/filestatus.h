// The status of a file by path, with its birth time where the file system
// records one: one statx call serves the creation date and the identity of
// a profile's file.
#pragma once

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

// The status of the file at `path`, a symbolic link followed; none when
// nothing is there. stx_mask holds STATX_BTIME only where the file system
// records a birth time (ext4, xfs, btrfs, tmpfs).
std::optional<struct statx> fileStatus(const char *path);
