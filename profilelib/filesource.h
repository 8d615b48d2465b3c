// A profile file opened for the reader: its first block is read at once,
// since the header, the IFD and the short values mostly lie there; any other
// range is read when the reader asks for it, so a large look table that no
// one looks at is never read.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "bytesource.h"
#include "framework/filedescriptor.h"
#include "profilefile.h"

namespace dcp {

class FileSource : public ByteSource
{
public:
    // Opens `path`; isOpen() is false when it is not a regular file of at
    // most MaxFileSize bytes, or cannot be read.
    explicit FileSource(const std::string &path);

    bool isOpen() const { return m_open; }
    const FileIdentity &identity() const { return m_identity; }

    uint64_t size() const override { return m_identity.size; }
    std::optional<std::span<const uint8_t>> bytes(uint64_t offset, uint64_t length) override;

private:
    static constexpr size_t HeadSize = 4096;

    FileDescriptor m_file;
    FileIdentity m_identity;
    std::array<uint8_t, HeadSize> m_head; // the first m_headSize bytes of the file
    size_t m_headSize = 0;
    std::deque<std::vector<uint8_t>> m_pieces;
    bool m_open = false;
};

} // namespace dcp
