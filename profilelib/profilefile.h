// Reading a profile file whole, together with the identity of the file read.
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


} // namespace dcp
