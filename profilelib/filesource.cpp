/*
 * Serves the reader a profile file's bytes. The constructor opens the file, takes its status and
 * identity, and reads its first block of up to 4096 bytes. bytes() answers ranges inside that
 * block from memory. Any other range is read into a new piece that is held until the source goes.
 */
#include "filesource.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

#include "reader.h"

namespace dcp {

namespace {

// Reads all `length` bytes at `offset`; false on an error or an early end.
bool readAt(int fd, uint8_t *into, uint64_t length, uint64_t offset)
{
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, length, off_t(offset));
        // An interrupted read is retried, while a read of zero bytes means the file ended early.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        length -= uint64_t(got);
        offset += uint64_t(got);
    }
    return true;
}

} // namespace

FileSource::FileSource(const std::string &path)
    : m_file(openForReading(path))
{
    const std::optional<struct statx> status = m_file.valid() ? profileFileStatus(m_file.get()) : std::nullopt;
    if (!status)
        return;
    m_identity = FileIdentity::of(*status);
    m_headSize = size_t(std::min<uint64_t>(HeadSize, status->stx_size));
    m_open = readAt(m_file.get(), m_head.data(), m_headSize, 0);
}

std::optional<std::span<const uint8_t>> FileSource::bytes(uint64_t offset, uint64_t length)
{
    if (!m_open || !holds(offset, length))
        return std::nullopt;
    if (offset + length <= m_headSize)
        return std::span<const uint8_t>(m_head).subspan(offset, length);
    // A deque leaves earlier pieces where they are, so spans already handed out stay valid.
    std::vector<uint8_t> &piece = m_pieces.emplace_back(length);
    if (!readAt(m_file.get(), piece.data(), length, offset))
        return std::nullopt;
    return std::span<const uint8_t>(piece);
}

} // namespace dcp
