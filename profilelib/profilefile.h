// Reading a profile file whole, together with the identity of the file read,
// and replacing a file atomically.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace dcp {

// What tells whether a file changed since it was read.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    mode_t mode = 0;

    bool sameFile(const FileIdentity &other) const;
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

// Writes `bytes` to a new temporary file beside `target`, flushes it and
// renames it over `target`. On any failure the target stays as it was and
// the temporary file is removed.
bool replaceFile(const std::string &target, const std::vector<uint8_t> &bytes, mode_t mode);

} // namespace dcp
