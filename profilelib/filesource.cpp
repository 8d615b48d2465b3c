#include "filesource.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "reader.h"

namespace dcp {

namespace {

// Reads all `length` bytes at `offset`; false on an error or an early end.
bool readAt(int fd, uint8_t *into, uint64_t length, uint64_t offset)
{
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, length, off_t(offset));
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
    struct stat info {};
    if (!m_file.valid() || ::fstat(m_file.get(), &info) != 0 || !S_ISREG(info.st_mode)
        || info.st_size < 0 || uint64_t(info.st_size) > MaxFileSize)
        return;
    m_identity = identityFrom(info);
    m_headSize = size_t(std::min(uint64_t(HeadSize), uint64_t(info.st_size)));
    m_open = readAt(m_file.get(), m_head.data(), m_headSize, 0);
}

std::optional<std::span<const uint8_t>> FileSource::bytes(uint64_t offset, uint64_t length)
{
    if (!m_open || !holds(offset, length))
        return std::nullopt;
    if (offset + length <= m_headSize)
        return std::span<const uint8_t>(m_head).subspan(offset, length);
    std::vector<uint8_t> &piece = m_pieces.emplace_back(length);
    if (!readAt(m_file.get(), piece.data(), length, offset))
        return std::nullopt;
    return std::span<const uint8_t>(piece);
}

} // namespace dcp
