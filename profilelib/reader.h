// Parses the bytes of a DCP file. Nothing in the input is trusted: every
// offset and count is checked against the buffer before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "bytesource.h"
#include "profile.h"

namespace dcp {

constexpr uint64_t MaxFileSize = 64u << 20;
constexpr unsigned MaxEntries = 4096;

// The profile, with entry values pointing into `bytes`; nothing when the bytes
// are not a well-formed DCP.
std::optional<Profile> read(std::span<const uint8_t> bytes);

// The same checks on the bytes of `source`, but only the values of `tags`
// and those held in the IFD itself are fetched; every other value is left
// empty, its offset kept.
std::optional<Profile> read(ByteSource &source, std::span<const uint16_t> tags);

} // namespace dcp
