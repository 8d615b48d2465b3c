// Moves that never replace a file: a rename that refuses a taken name, a
// link where the file system has no such rename, a checked copy across file
// systems.
#include "framework/fileoperations.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/filesteps.h"

namespace {

// Answers true only when both files open as regular files, symbolic links refused, and hold the
// same bytes. Each block read from `a` is matched against exactly as many bytes read from `b`. A
// file that fails to open answers false.
bool sameContents(const std::filesystem::path &a, const std::filesystem::path &b)
{
    struct stat infoA {};
    struct stat infoB {};
    FileDescriptor fa(FileOperations::openRegularFile(a, infoA, FileOperations::Links::Refused));
    FileDescriptor fb(FileOperations::openRegularFile(b, infoB, FileOperations::Links::Refused));
    if (!fa.valid() || !fb.valid())
        return false;
    std::array<char, FileOperations::ReadBlockSize> bb;
    const auto sameInB = [&](std::string_view block) {
        return FileOperations::readAll(fb.get(), bb.data(), block.size())
            && std::equal(block.begin(), block.end(), bb.begin());
    };
    // After every block of `a` has matched, one more read of `b` must reach its end (0). A byte
    // left over means `b` is longer than `a`, and the contents differ.
    return FileOperations::readBlocks(fa.get(), sameInB) && FileSteps::readSome(fb.get(), bb.data(), 1) == 0;
}

// A file system without RENAME_NOREPLACE still refuses link() onto an existing name.
bool linkThenUnlink(const std::filesystem::path &from, const std::filesystem::path &to)
{
    // link() fails with EEXIST when `to` already exists, so this step also refuses a taken name.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    // Should the old name stay, the new link is undone, so the file is not left under both names;
    // errno still tells why unlink failed.
    if (::unlink(from.c_str()) != 0) {
        FileSteps::removeKeepingError(to.c_str());
        return false;
    }
    return true;
}

bool copyThenRemove(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (!FileOperations::copyNoReplace(from, to))
        return false;
    // The copy is checked byte by byte before the source goes. On a mismatch the copy is removed
    // and errno is set to EIO.
    if (!sameContents(from, to)) {
        ::unlink(to.c_str());
        errno = EIO;
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        FileSteps::removeKeepingError(to.c_str());
        return false;
    }
    // Makes the removal of the source's name last; the result of this sync does not change the
    // answer.
    FileSteps::syncFolder(from.parent_path());
    return true;
}

} // namespace

namespace FileOperations {

bool moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // These three errors stand for a renameat2 or a flag that is not supported, and they fall back
    // to link(). EXDEV means two file systems. Any other error, EEXIST for a taken `to` included,
    // is a plain failure with errno as renameat2 left it.
    switch (errno) {
    case EINVAL:
    case ENOSYS:
    case ENOTSUP:
        return linkThenUnlink(from, to);
    case EXDEV:
        return copyThenRemove(from, to);
    default:
        return false;
    }
}

} // namespace FileOperations
