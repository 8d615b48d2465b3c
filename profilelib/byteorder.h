// Reading and writing 16- and 32-bit integers in a file's own byte order.
#pragma once

#include <cstdint>
#include <vector>

namespace dcp {

inline uint16_t get16(const uint8_t *p, bool bigEndian)
{
    // Big-endian puts the high byte first: bytes 12 34 read as 0x1234 big-endian and 0x3412
    // little-endian.
    return bigEndian ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]);
}

inline uint32_t get32(const uint8_t *p, bool bigEndian)
{
    // The value is built from two 16-bit halves, and in little-endian order the high half sits at
    // p + 2.
    const uint32_t high = get16(bigEndian ? p : p + 2, bigEndian);
    const uint32_t low = get16(bigEndian ? p + 2 : p, bigEndian);
    return high << 16 | low;
}

inline void put16(std::vector<uint8_t> &out, uint16_t value, bool bigEndian)
{
    const uint8_t high = uint8_t(value >> 8);
    const uint8_t low = uint8_t(value);
    out.push_back(bigEndian ? high : low);
    out.push_back(bigEndian ? low : high);
}

inline void put32(std::vector<uint8_t> &out, uint32_t value, bool bigEndian)
{
    // The high half is written first for big-endian and the low half first otherwise, matching
    // get32.
    put16(out, uint16_t(bigEndian ? value >> 16 : value), bigEndian);
    put16(out, uint16_t(bigEndian ? value : value >> 16), bigEndian);
}

} // namespace dcp
