#include "framework/fileoperations.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/temporaryfile.h"

namespace {

ssize_t readSome(int fd, char *buffer, size_t size)
{
    ssize_t got;
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

// Undoes part of a failed step without losing errno, which tells why it failed.
void removeKeepingError(const char *path)
{
    const int error = errno;
    ::unlink(path);
    errno = error;
}

int refuseAsNotRegular()
{
    errno = ENOTSUP;
    return -1;
}

std::nullopt_t refuseAsTooLarge()
{
    errno = EFBIG;
    return std::nullopt;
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
    struct stat infoA {};
    struct stat infoB {};
    FileDescriptor fa(FileOperations::openRegularFile(a, infoA, FileOperations::Links::Refused));
    FileDescriptor fb(FileOperations::openRegularFile(b, infoB, FileOperations::Links::Refused));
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

// A name made or removed lasts only once its folder reached the disk. A file
// system that cannot sync a folder answers EINVAL: there is nothing to wait for.
// A folder that cannot be opened (one the user may write but not read, a
// drop box) still holds `madeInIt`, a file just made there and open: the
// whole file system that holds it reaches the disk instead.
bool syncFolder(const std::filesystem::path &folder, int madeInIt = -1)
{
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return madeInIt >= 0 && ::syncfs(madeInIt) == 0;
    return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

// The new file `to`, open as `file`, kept only once its name reached the disk.
bool keptOnceLasting(const std::filesystem::path &to, int file)
{
    if (syncFolder(to.parent_path(), file))
        return true;
    removeKeepingError(to.c_str());
    return false;
}

// A file system without RENAME_NOREPLACE still refuses link() onto an existing name.
bool linkThenUnlink(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    if (::unlink(from.c_str()) != 0) {
        removeKeepingError(to.c_str());
        return false;
    }
    return true;
}

bool copyThenRemove(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (!FileOperations::copyNoReplace(from, to))
        return false;
    if (!sameContents(from, to)) {
        ::unlink(to.c_str());
        errno = EIO;
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        removeKeepingError(to.c_str());
        return false;
    }
    syncFolder(from.parent_path());
    return true;
}

// How a copy through a file without a name ended. Unavailable: the file
// system has no such files or /proc cannot give one a name; no byte has been
// copied yet, and the copy takes another way.
enum class UnnamedCopy { Copied, Failed, Unavailable };

// The copy is made as a file without a name in the target's folder, which
// takes the name only once it is whole and on disk, and never another file's:
// whatever ends it midway, a crash included, it leaves nothing behind.
UnnamedCopy copyAsUnnamedFile(int source, const std::filesystem::path &to, mode_t mode)
{
    const std::filesystem::path folder = to.parent_path();
    FileDescriptor file(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!file.valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return UnnamedCopy::Unavailable;
        return UnnamedCopy::Failed;
    }
    // Only /proc can give the file a name, where it is there and leads to it.
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    struct stat opened {};
    struct stat named {};
    if (::fstat(file.get(), &opened) != 0 || ::stat(self.c_str(), &named) != 0 || named.st_dev != opened.st_dev
        || named.st_ino != opened.st_ino)
        return UnnamedCopy::Unavailable;
    if (!copyBytes(source, file.get()) || ::fsync(file.get()) != 0
        || ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0
        || !keptOnceLasting(to, file.get()))
        return UnnamedCopy::Failed;
    if (!file.close()) {
        removeKeepingError(to.c_str());
        return UnnamedCopy::Failed;
    }
    return UnnamedCopy::Copied;
}

// Writes `file` by way of a hidden temporary file beside it, made with `mode`:
// `fill` writes the temporary file, which then reaches the disk and is
// closed, and `place` puts it in its place. Any failure removes it again.
bool writeThroughTemporaryFile(const std::filesystem::path &file, mode_t mode, const std::function<bool(int)> &fill,
                               const std::function<bool(const TemporaryFile &)> &place)
{
    TemporaryFile temporary(file, mode);
    if (!temporary.valid())
        return false;
    const bool written = fill(temporary.get()) && ::fsync(temporary.get()) == 0;
    if (!temporary.close() || !written || !place(temporary)) {
        removeKeepingError(temporary.path().c_str());
        return false;
    }
    return true;
}

// The same through a hidden temporary file of a name of its own, which a
// crash midway leaves behind, locked until its writer has gone.
bool copyAsNamedFile(int source, const std::filesystem::path &to, mode_t mode)
{
    return writeThroughTemporaryFile(
        to, mode, [source](int file) { return copyBytes(source, file); },
        [&to](const TemporaryFile &copy) {
            return FileOperations::moveNoReplace(copy.path(), to) && keptOnceLasting(to, copy.held());
        });
}

// Where a save writes, and the file it replaces (none when it makes a new one).
struct SaveTarget
{
    std::filesystem::path path;
    std::optional<struct stat> replaced;
};

std::optional<SaveTarget> saveTargetOf(const std::filesystem::path &target)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return SaveTarget { target, std::nullopt };
        return std::nullopt;
    }
    std::filesystem::path path = target;
    if (S_ISLNK(info.st_mode)) {
        // Fails for a link that dangles or loops.
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(target.c_str(), nullptr),
                                                                   &std::free);
        if (!resolved || ::stat(resolved.get(), &info) != 0)
            return std::nullopt;
        path = resolved.get();
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return SaveTarget { path, info };
}

// The bytes a size-then-fetch call such as listxattr answers; nothing on failure.
template<typename Query>
std::optional<std::vector<char>> queried(Query query)
{
    const ssize_t size = query(nullptr, 0);
    if (size < 0)
        return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(size));
    if (bytes.empty())
        return bytes;
    const ssize_t got = query(bytes.data(), bytes.size());
    if (got < 0)
        return std::nullopt;
    bytes.resize(size_t(got));
    return bytes;
}

// A value the new file already holds (a security label it inherited from
// its folder) is left alone rather than set again.
bool copyExtendedAttributes(const std::filesystem::path &from, int to)
{
    const char *source = from.c_str();
    const auto names = queried([source](char *buffer, size_t size) {
        return ::listxattr(source, buffer, size);
    });
    if (!names)
        return errno == ENOTSUP;
    for (const char *name = names->data(); name < names->data() + names->size();
         name += std::strlen(name) + 1) {
        const auto value = queried([source, name](char *buffer, size_t size) {
            return ::getxattr(source, name, buffer, size);
        });
        if (!value)
            return false;
        const auto held = queried([to, name](char *buffer, size_t size) {
            return ::fgetxattr(to, name, buffer, size);
        });
        if (held != value && ::fsetxattr(to, name, value->data(), value->size(), 0) != 0)
            return false;
    }
    return true;
}

void keepOwner(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    // Only a privileged process may give a file away; the group alone may still carry over.
    [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), old.st_gid);
}

// The permissions come after the owner, whose change may clear set-ID bits.
bool takeOverIdentity(int fd, const SaveTarget &target)
{
    keepOwner(fd, *target.replaced);
    return ::fchmod(fd, target.replaced->st_mode & 07777) == 0
        && copyExtendedAttributes(target.path, fd);
}

bool takePlace(const std::string &temporary, const SaveTarget &target)
{
    if (target.replaced)
        return ::rename(temporary.c_str(), target.path.c_str()) == 0;
    return FileOperations::moveNoReplace(temporary, target.path);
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

// Anything but a regular file is refused before it is opened: opening a
// device can act on the device. O_NONBLOCK keeps a FIFO that takes the name
// in between from blocking the open, and fstat then refuses it.
int openRegularFileAt(int folder, const std::filesystem::path &path, struct stat &info, Links links)
{
    const bool follow = links == Links::Followed;
    if (::fstatat(folder, path.c_str(), &info, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!S_ISREG(info.st_mode))
        return refuseAsNotRegular();
    const int fd = ::openat(folder, path.c_str(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return refuseAsNotRegular();
    }
    return fd;
}

int openRegularFile(const std::filesystem::path &path, struct stat &info, Links links)
{
    return openRegularFileAt(AT_FDCWD, path, info, links);
}

std::optional<std::string> readRegularFile(const std::filesystem::path &path, size_t sizeCap)
{
    struct stat info {};
    FileDescriptor file(openRegularFile(path, info, Links::Followed));
    if (!file.valid())
        return std::nullopt;
    const size_t size = size_t(std::max<off_t>(info.st_size, 0));
    if (size > sizeCap)
        return refuseAsTooLarge();
    std::string contents;
    contents.reserve(size);
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t got = readSome(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return contents;
        if (size_t(got) > sizeCap - contents.size())
            return refuseAsTooLarge();
        contents.append(buffer.data(), size_t(got));
    }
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

bool copyNoReplace(const std::filesystem::path &from, const std::filesystem::path &to, Links links)
{
    return copyNoReplaceAt(AT_FDCWD, from, to, links);
}

bool copyNoReplaceAt(int folder, const std::filesystem::path &from, const std::filesystem::path &to, Links links)
{
    struct stat info {};
    FileDescriptor source(openRegularFileAt(folder, from, info, links));
    if (!source.valid())
        return false;
    const mode_t mode = info.st_mode & 07777;
    const UnnamedCopy unnamed = copyAsUnnamedFile(source.get(), to, mode);
    if (unnamed == UnnamedCopy::Unavailable)
        return copyAsNamedFile(source.get(), to, mode);
    return unnamed == UnnamedCopy::Copied;
}

bool writeAtomically(const std::filesystem::path &target, std::string_view data, mode_t newFileMode,
                     const std::function<bool()> &stillCurrent)
{
    const std::optional<SaveTarget> destination = saveTargetOf(target);
    if (!destination)
        return false;
    const bool saved = writeThroughTemporaryFile(
        destination->path, destination->replaced ? 0600 : newFileMode & 07777,
        [&](int file) {
            return (!destination->replaced || takeOverIdentity(file, *destination))
                && writeAll(file, data.data(), data.size());
        },
        [&](const TemporaryFile &file) {
            return (!stillCurrent || stillCurrent()) && takePlace(file.path(), *destination);
        });
    if (saved)
        syncFolder(destination->path.parent_path());
    return saved;
}

} // namespace FileOperations
