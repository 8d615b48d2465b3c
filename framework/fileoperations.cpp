// Opening and reading regular files, and whole-buffer reads and writes.
#include "framework/fileoperations.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/filesteps.h"

namespace {

// Sets errno to ENOTSUP and answers -1, so the open functions can return its result directly.
int refuseAsNotRegular()
{
    errno = ENOTSUP;
    return -1;
}

// Answers nullopt_t so that readRegularFile can return it directly; inside the read callback it is
// called for its errno alone.
std::nullopt_t refuseAsTooLarge()
{
    errno = EFBIG;
    return std::nullopt;
}

} // namespace

namespace FileOperations {

bool writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    // write() may take fewer bytes than asked, so the loop moves on by what was written. A call
    // interrupted by a signal is tried again.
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
        const ssize_t got = FileSteps::readSome(fd, bytes, size);
        // An end of file before `size` bytes arrived counts as a failure, just like a read error.
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

bool readBlocks(int fd, const std::function<bool(std::string_view block)> &take)
{
    std::array<char, ReadBlockSize> buffer;
    for (;;) {
        const ssize_t got = FileSteps::readSome(fd, buffer.data(), buffer.size());
        // A read of 0 bytes is the end of the file and answers true; a negative count is an error
        // and answers false.
        if (got <= 0)
            return got == 0;
        if (!take(std::string_view(buffer.data(), size_t(got))))
            return false;
    }
}

// Anything but a regular file is refused before it is opened: opening a
// device can act on the device. O_NONBLOCK keeps a FIFO that takes the name
// in between from blocking the open, and fstat then refuses it.
int openRegularFileAt(int folder, const std::filesystem::path &path, struct stat &info, Links links)
{
    const bool follow = links == Links::Followed;
    // The status is read before any open. With Links::Refused the link itself is examined, so
    // S_ISREG refuses it.
    if (::fstatat(folder, path.c_str(), &info, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (!S_ISREG(info.st_mode))
        return refuseAsNotRegular();
    const int fd = ::openat(folder, path.c_str(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    // The name may have been replaced between fstatat and openat, so the opened file is checked
    // again, and `info` then describes the file actually opened. A failed openat returns -1 with
    // openat's errno.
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
    // A negative st_size is taken as 0.
    const size_t size = size_t(std::max<off_t>(info.st_size, 0));
    if (size > sizeCap)
        return refuseAsTooLarge();
    std::string contents;
    contents.reserve(size);
    const bool whole = readBlocks(file.get(), [&](std::string_view block) {
        // Written as a subtraction so it cannot overflow, since `contents` never grows past
        // `sizeCap`. For example, with a cap of 100, 90 bytes kept and a block of 20, 20 > 10
        // refuses the block.
        if (block.size() > sizeCap - contents.size()) {
            refuseAsTooLarge();
            return false;
        }
        contents.append(block);
        return true;
    });
    if (!whole)
        return std::nullopt;
    return contents;
}

} // namespace FileOperations
