/*
 * Reads the device and inode number of an item, by its descriptor through fstat or by a path
 * through fstatat, and answers none when that status call fails.
 */
#include "framework/filenode.h"

#include <fcntl.h>
#include <sys/stat.h>

std::optional<FileNode> nodeOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return FileNode { info.st_dev, info.st_ino };
}

std::optional<FileNode> nodeAt(int folder, const std::filesystem::path &path)
{
    struct stat info {};
    if (::fstatat(folder, path.c_str(), &info, 0) != 0)
        return std::nullopt;
    return FileNode { info.st_dev, info.st_ino };
}
