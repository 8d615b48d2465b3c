// The steps that the file operations share: reading on after an interrupted
// call, undoing a failed step, making a new name last, and writing through a
// hidden temporary file.
#pragma once

#include <filesystem>
#include <functional>

#include <sys/types.h>

class TemporaryFile;

namespace FileSteps {

// One read, repeated while a signal interrupts it.
ssize_t readSome(int fd, char *buffer, size_t size);

// Undoes part of a failed step without losing errno, which tells why it failed.
void removeKeepingError(const char *path);

// A name made or removed lasts only once its folder reached the disk. A file
// system that cannot sync a folder answers EINVAL: there is nothing to wait for.
// A folder that cannot be opened (one the user may write but not read, a
// drop box) still holds `madeInIt`, a file just made there and open: the
// whole file system that holds it reaches the disk instead.
bool syncFolder(const std::filesystem::path &folder, int madeInIt = -1);

// The new file `to`, open as `file`, kept only once its name reached the disk.
bool keptOnceLasting(const std::filesystem::path &to, int file);

// Writes `file` by way of a hidden temporary file beside it, made with `mode`:
// `fill` writes the temporary file, which then reaches the disk and is
// closed, and `place` puts it in its place. Any failure removes it again.
bool writeThroughTemporaryFile(const std::filesystem::path &file, mode_t mode, const std::function<bool(int)> &fill,
                               const std::function<bool(const TemporaryFile &)> &place);

} // namespace FileSteps
