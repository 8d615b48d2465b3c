/*
 * Reads a profile file in one go through a single descriptor, after checking that it is a regular
 * file no larger than MaxFileSize. It later tells whether the path still holds that same file by
 * comparing identities first, then streaming the contents block by block against the bytes read.
 */
#include "profilefile.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

#include "framework/filedescriptor.h"
#include "framework/fileoperations.h"
#include "framework/filestatus.h"
#include "reader.h"

namespace dcp {

namespace {

bool sameBytes(int fd, const std::vector<uint8_t> &expected)
{
    size_t at = 0;
    const auto expectedNext = [&](std::string_view block) {
        const auto *bytes = reinterpret_cast<const uint8_t *>(block.data());
        // Fails at the first block that runs past the expected bytes or differs from them; the
        // size check after reading catches a file that is shorter.
        if (block.size() > expected.size() - at || !std::equal(bytes, bytes + block.size(), expected.begin() + at))
            return false;
        at += block.size();
        return true;
    };
    return FileOperations::readBlocks(fd, expectedNext) && at == expected.size();
}

} // namespace

int openForReading(const std::string &path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

std::optional<struct statx> profileFileStatus(int fd)
{
    std::optional<struct statx> status = fileStatusOf(fd);
    // A failed status call already yields none and passes through; only a known non-regular or
    // oversized file is turned away here.
    if (status && (!S_ISREG(status->stx_mode) || status->stx_size > MaxFileSize))
        return std::nullopt;
    return status;
}

std::optional<FileContents> readFile(const std::string &path)
{
    FileDescriptor file(openForReading(path));
    // The status comes from the same descriptor that is read, so the size and identity belong to
    // the file whose bytes are returned.
    const std::optional<struct statx> status = file.valid() ? profileFileStatus(file.get()) : std::nullopt;
    if (!status)
        return std::nullopt;
    FileContents contents { FileIdentity::of(*status), status->stx_mode, std::vector<uint8_t>(size_t(status->stx_size)) };
    if (!FileOperations::readAll(file.get(), contents.bytes.data(), contents.bytes.size()))
        return std::nullopt;
    return contents;
}

bool unchangedSince(const std::string &path, const FileContents &read)
{
    FileDescriptor file(openForReading(path));
    // The identity check comes first, so a different file is rejected without reading it.
    return file.valid() && identityOf(file.get()) == read.identity && sameBytes(file.get(), read.bytes);
}

} // namespace dcp
