// A parsed profile: its byte order and the entries of its one IFD. Entry
// values are views into the bytes the profile was read from.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dcp {

enum Tag : uint16_t {
    UniqueCameraModel = 50708,
    CalibrationIlluminant1 = 50778,
    CalibrationIlluminant2 = 50779,
    ProfileName = 50936,
};

enum Type : uint16_t {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
};

struct Entry
{
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    std::span<const uint8_t> value; // count * size of type bytes, in the file's byte order
    uint64_t offset = 0;            // where those bytes lie in the file
};

// The longest text held for an open profile. Names and camera models are
// short; a file with huge texts must not make every open profile huge.
constexpr size_t MaxTextBytes = 1024;

struct Profile
{
    bool bigEndian = false;
    std::vector<Entry> entries;

    const Entry *find(uint16_t tag) const;
    // The text of an ASCII or BYTE entry up to its first NUL, cut to at most
    // MaxTextBytes at a character's start; "" otherwise.
    std::string text(uint16_t tag) const;
    // The first value of a SHORT or LONG entry; -1 when there is none.
    int64_t number(uint16_t tag) const;
};

// Bytes per value of a TIFF field type; 0 for a type that is not known.
unsigned typeSize(uint16_t type);

} // namespace dcp
