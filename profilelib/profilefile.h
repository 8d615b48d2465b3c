// Reading a profile file whole, together with the identity of the file read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "framework/fileidentity.h"

namespace dcp {

struct FileContents
{
    FileIdentity identity;
    mode_t mode = 0;
    std::vector<uint8_t> bytes;
};

// The status of the file open as `fd` when it is a regular file of at most
// MaxFileSize bytes; none otherwise.
std::optional<struct statx> profileFileStatus(int fd);

// The bytes of a regular file of at most MaxFileSize bytes; nothing otherwise.
std::optional<FileContents> readFile(const std::string &path);

// A descriptor of `path` open for reading, or -1; never blocks on a FIFO put
// in the file's place.
int openForReading(const std::string &path);

// Whether the file at `path` is still the one read, byte for byte.
bool unchangedSince(const std::string &path, const FileContents &read);

} // namespace dcp
