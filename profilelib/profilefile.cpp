#include "profilefile.h"

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/fileoperations.h"
#include "reader.h"

namespace dcp {

namespace {

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameBytes(int fd, const std::vector<uint8_t> &expected)
{
    size_t at = 0;
    const auto expectedNext = [&](std::string_view block) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(block.data());
        if (block.size() > expected.size() - at || !std::equal(bytes, bytes + block.size(), expected.begin() + at))
            return false;
        at += block.size();
        return true;
    };
    return FileOperations::readBlocks(fd, expectedNext) && at == expected.size();
}

} // namespace

FileIdentity identityFrom(const struct stat &info)
{
    return { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim, info.st_mode };
}

int openForReading(const std::string &path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

bool FileIdentity::sameFile(const FileIdentity &other) const
{
    return device == other.device && inode == other.inode;
}

bool FileIdentity::unchanged(const FileIdentity &other) const
{
    return sameFile(other) && size == other.size && sameTime(modified, other.modified)
        && sameTime(changed, other.changed);
}

std::optional<FileContents> readFile(const std::string &path)
{
    FileDescriptor file(openForReading(path));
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

bool unchangedSince(const std::string &path, const FileContents &read)
{
    FileDescriptor file(openForReading(path));
    struct stat info {};
    return file.valid() && ::fstat(file.get(), &info) == 0
        && identityFrom(info).unchanged(read.identity) && sameBytes(file.get(), read.bytes);
}

} // namespace dcp
