// Where the reader takes a profile's bytes from: a buffer held whole, or a
// file read piece by piece, only where the reader looks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace dcp {

class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // The `length` bytes at `offset`; they stay valid as long as the source.
    // Nothing when the range does not lie within size() or cannot be read.
    virtual std::optional<std::span<const uint8_t>> bytes(uint64_t offset, uint64_t length) = 0;

    // Whether the range lies within size(), free of overflow.
    bool holds(uint64_t offset, uint64_t length) const
    {
        return offset <= size() && length <= size() - offset;
    }
};

} // namespace dcp
