// Low-level file operations that never replace an existing destination.
#pragma once

#include <filesystem>

namespace FileOperations {

// Renames or moves `from` to `to`; fails when `to` exists. Works across file
// systems by a verified copy followed by removal of the source.
bool moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to);

// Copies the regular file `from` to the new file `to`; fails when `to` exists.
// A failed copy leaves nothing at `to`.
bool copyNoReplace(const std::filesystem::path &from, const std::filesystem::path &to);

} // namespace FileOperations
