// Lays a profile out as a DCP file: IFD at offset 8, entries sorted by tag,
// next-IFD offset 0, then the values longer than four bytes in tag order, each
// padded to an even length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile.h"

namespace dcp {

// Replaces (or adds) the ProfileName entry: ASCII when the name is pure ASCII,
// BYTE otherwise, NUL-terminated. `storage` keeps the value bytes and must
// outlive the profile's use.
void setProfileName(Profile &profile, const std::string &name, std::vector<uint8_t> &storage);

// The size in bytes of the file `write` lays out.
uint64_t layoutSize(const Profile &profile);

// The file's bytes; nothing, before anything is allocated, when the reader
// would refuse them: no entries, more than MaxEntries, or more than
// MaxFileSize bytes (values that overlap in the file are written out each).
std::optional<std::vector<uint8_t>> write(const Profile &profile);

} // namespace dcp
