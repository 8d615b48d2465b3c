#include "framework/fileidentity.h"

#include <fcntl.h>
#include <sys/stat.h>

std::optional<FileIdentity> identityOf(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return FileIdentity { info.st_dev, info.st_ino };
}

std::optional<FileIdentity> identityAt(int folder, const std::filesystem::path &path)
{
    struct stat info {};
    if (::fstatat(folder, path.c_str(), &info, 0) != 0)
        return std::nullopt;
    return FileIdentity { info.st_dev, info.st_ino };
}
