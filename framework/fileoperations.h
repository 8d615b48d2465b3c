// Low-level file operations that never replace an existing destination.
#pragma once

#include <filesystem>
#include <string_view>

#include <sys/types.h>

namespace FileOperations {

// Renames or moves `from` to `to`; fails when `to` exists. Works across file
// systems by a verified copy followed by removal of the source.
bool moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to);

// Copies the regular file `from` to the new file `to`; fails when `to` exists.
// A failed copy leaves nothing at `to`.
bool copyNoReplace(const std::filesystem::path &from, const std::filesystem::path &to);

// Replaces `target` with `data` as a whole: the bytes go to a temporary file
// beside it, are flushed to disk, and only then renamed over `target`. Any
// failure (a full disk included) leaves `target` as it was and no temporary
// file behind. A replaced file keeps its permissions; a new one gets `newFileMode`.
bool writeAtomically(const std::filesystem::path &target, std::string_view data,
                     mode_t newFileMode = 0644);

// Whole-buffer reads and writes that go on after interrupted or short calls.
bool readAll(int fd, void *data, size_t size);
bool writeAll(int fd, const void *data, size_t size);

} // namespace FileOperations
