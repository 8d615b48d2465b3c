// Parses the bytes of a DCP file. Nothing in the input is trusted: every
// offset and count is checked against the buffer before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "profile.h"

namespace dcp {

constexpr uint64_t MaxFileSize = 64u << 20;
constexpr unsigned MaxEntries = 4096;

// The profile, with entry values pointing into `bytes`; nothing when the bytes
// are not a well-formed DCP.
std::optional<Profile> read(std::span<const uint8_t> bytes);

} // namespace dcp
