// The bytes of a profile held whole in memory, for the reader.
#pragma once

#include "bytesource.h"

namespace dcp {

class BufferSource : public ByteSource
{
public:
    explicit BufferSource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint64_t size() const override { return m_bytes.size(); }
    std::optional<std::span<const uint8_t>> bytes(uint64_t offset, uint64_t length) override
    {
        if (!holds(offset, length))
            return std::nullopt;
        return m_bytes.subspan(offset, length);
    }

private:
    std::span<const uint8_t> m_bytes;
};

} // namespace dcp
