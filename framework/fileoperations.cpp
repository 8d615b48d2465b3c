#include "framework/fileoperations.h"

#include "framework/filedescriptor.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ssize_t readSome(int fd, char *buffer, size_t size)
{
    ssize_t got;
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool copyBytes(int from, int to)
{
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t got = readSome(from, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!FileOperations::writeAll(to, buffer.data(), size_t(got)))
            return false;
    }
}

bool sameContents(const std::filesystem::path &a, const std::filesystem::path &b)
{
    FileDescriptor fa(::open(a.c_str(), O_RDONLY | O_CLOEXEC));
    FileDescriptor fb(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fa.valid() || !fb.valid())
        return false;
    std::array<char, 1 << 16> ba;
    std::array<char, 1 << 16> bb;
    for (;;) {
        const ssize_t ga = readSome(fa.get(), ba.data(), ba.size());
        if (ga < 0)
            return false;
        ssize_t gb = 0;
        while (gb < ga) {
            const ssize_t more = readSome(fb.get(), bb.data() + gb, size_t(ga - gb));
            if (more <= 0)
                return false;
            gb += more;
        }
        if (ga == 0)
            return readSome(fb.get(), bb.data(), 1) == 0;
        if (!std::equal(ba.begin(), ba.begin() + ga, bb.begin()))
            return false;
    }
}

// A file system without RENAME_NOREPLACE still refuses link() onto an existing name.
bool linkThenUnlink(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

bool copyThenRemove(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (!FileOperations::copyNoReplace(from, to))
        return false;
    if (!sameContents(from, to) || ::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

} // namespace

namespace FileOperations {

bool writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool readAll(int fd, void *data, size_t size)
{
    char *bytes = static_cast<char *>(data);
    while (size > 0) {
        const ssize_t got = readSome(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    switch (errno) {
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
        return linkThenUnlink(from, to);
    case EXDEV:
        return copyThenRemove(from, to);
    default:
        return false;
    }
}

bool copyNoReplace(const std::filesystem::path &from, const std::filesystem::path &to)
{
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!source.valid() || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    FileDescriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                 info.st_mode & 07777));
    if (!target.valid())
        return false;
    const bool copied = copyBytes(source.get(), target.get()) && ::fsync(target.get()) == 0;
    if (!target.close() || !copied) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

bool writeAtomically(const std::filesystem::path &target, std::string_view data, mode_t newFileMode)
{
    std::string temporary = (target.parent_path() / ("." + target.filename().native() + ".XXXXXX")).native();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return false;
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode & 07777;
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAll(file.get(), data.data(), data.size())
        && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    FileDescriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());
    return true;
}

} // namespace FileOperations
