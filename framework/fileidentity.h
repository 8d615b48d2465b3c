// What tells a file from every other, and from itself changed: device,
// inode number, size, modification time and status-change time. Only the
// clock sets the status-change time: it moves with every change of the
// file's bytes, names, mode, links or extended attributes, no program can
// put it back, and a file made in the place of another gets its own. Reading
// the file leaves it as it was.
#pragma once

#include <cstdint>
#include <optional>

#include <sys/stat.h>

struct FileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    uint32_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    uint32_t changedNanoseconds = 0;

    static FileIdentity of(const struct statx &status);

    // The same file, changed or not, as long as it exists.
    bool sameFile(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity &) const = default;
};

// Of the file at `path`, a symbolic link followed; none when nothing is there.
std::optional<FileIdentity> identityAt(const char *path);
// Of the file open as `fd`.
std::optional<FileIdentity> identityOf(int fd);
