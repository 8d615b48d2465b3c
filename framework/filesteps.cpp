/*
 * Holds the steps the file operations build on: a read retried after EINTR, an unlink that keeps
 * errno, a folder sync with a syncfs fallback, and the write-to-temporary-then-place sequence.
 */
#include "framework/filesteps.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/temporaryfile.h"

namespace FileSteps {

ssize_t readSome(int fd, char *buffer, size_t size)
{
    ssize_t got;
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

void removeKeepingError(const char *path)
{
    const int error = errno;
    ::unlink(path);
    errno = error;
}

bool syncFolder(const std::filesystem::path &folder, int madeInIt)
{
    // An empty folder comes from a path without a parent and stands for the working folder.
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return madeInIt >= 0 && ::syncfs(madeInIt) == 0;
    return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

bool keptOnceLasting(const std::filesystem::path &to, int file)
{
    if (syncFolder(to.parent_path(), file))
        return true;
    removeKeepingError(to.c_str());
    return false;
}

bool writeThroughTemporaryFile(const std::filesystem::path &file, mode_t mode, const std::function<bool(int)> &fill,
                               const std::function<bool(const TemporaryFile &)> &place)
{
    TemporaryFile temporary(file, mode);
    if (!temporary.valid())
        return false;
    // fsync runs only after `fill` succeeded. The temporary file is closed on success and on
    // failure alike, and then removed if any step failed.
    const bool written = fill(temporary.get()) && ::fsync(temporary.get()) == 0;
    if (!temporary.close() || !written || !place(temporary)) {
        removeKeepingError(temporary.path().c_str());
        return false;
    }
    return true;
}

} // namespace FileSteps
