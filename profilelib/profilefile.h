// Reading a profile file whole, together with the identity of the file read.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace dcp {

// What tells one file from another, and whether a file changed.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};
    mode_t mode = 0;

    bool sameFile(const FileIdentity &other) const;
    // Same file, size and times: a file system with coarse timestamps may
    // still hide a change made within one tick.
    bool unchanged(const FileIdentity &other) const;
};

struct FileContents
{
    FileIdentity identity;
    std::vector<uint8_t> bytes;
};

// The bytes of a regular file of at most MaxFileSize bytes; nothing otherwise.
std::optional<FileContents> readFile(const std::string &path);

// The identity of the file at `path`; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string &path);

// The identity of the file that `info` describes.
FileIdentity identityFrom(const struct stat &info);

// A descriptor of `path` open for reading, or -1; never blocks on a FIFO put
// in the file's place.
int openForReading(const std::string &path);

// Whether the file at `path` is still the one read, byte for byte.
bool unchangedSince(const std::string &path, const FileContents &read);

} // namespace dcp
