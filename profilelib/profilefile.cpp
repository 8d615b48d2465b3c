#include "profilefile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/fileoperations.h"
#include "reader.h"

namespace dcp {

namespace {

FileIdentity identityFrom(const struct stat &info)
{
    return { info.st_dev, info.st_ino, info.st_size, int64_t(info.st_mtim.tv_sec),
             int64_t(info.st_mtim.tv_nsec), info.st_mode };
}

} // namespace

bool FileIdentity::sameFile(const FileIdentity &other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modifiedSeconds == other.modifiedSeconds
        && modifiedNanoseconds == other.modifiedNanoseconds;
}

std::optional<FileContents> readFile(const std::string &path)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size < 0 || uint64_t(info.st_size) > MaxFileSize)
        return std::nullopt;
    FileContents contents { identityFrom(info), std::vector<uint8_t>(size_t(info.st_size)) };
    if (!FileOperations::readAll(file.get(), contents.bytes.data(), contents.bytes.size()))
        return std::nullopt;
    return contents;
}

std::optional<FileIdentity> identityOf(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return identityFrom(info);
}

} // namespace dcp
