/*
 * Makes the changes another program might make to a profile file: new times, a rewrite through the
 * same inode, a copy or rename over it, deletion, a read, a mode change or an extended attribute.
 * changeBehindTheProgram first waits until a probe's status-change time passes the file's own,
 * then hands each change to a helper. The helpers write DcpWriter profiles, padded to the file's
 * size where sizes must match, and put back its modification time. Each reports false when the
 * change could not be made as described.
 */
#include "outsidechange.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>

#include "dcpwriter.h"
#include "framework/filedescriptor.h"
#include "framework/fileoperations.h"
#include "framework/filestatus.h"
#include "testutil.h"

namespace {

// Writes `bytes` as the whole file, opened with `flags`; `modified`, when
// given, becomes its modification time.
bool writeWithTime(const std::filesystem::path &path, int flags, const QByteArray &bytes,
                   const timespec *modified = nullptr)
{
    // Callers pass O_TRUNC to rewrite through the existing inode, O_CREAT|O_EXCL to make a new
    // file, or 0 to overwrite from the start without truncating.
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644));
    if (!file.valid() || !FileOperations::writeAll(file.get(), bytes.constData(), size_t(bytes.size())))
        return false;
    // The access time is always left alone; the modification time is set only when given,
    // otherwise the write's own time stands.
    const timespec times[2] = { { 0, UTIME_OMIT }, modified ? *modified : timespec { 0, UTIME_OMIT } };
    return ::futimens(file.get(), times) == 0;
}

bool rewriteThroughInode(const std::filesystem::path &path, const QByteArray &bytes,
                         const timespec *modified = nullptr)
{
    return writeWithTime(path, O_TRUNC, bytes, modified);
}

// Another camera's profile, smaller than the profiles the tests write;
// padded with zeros to `size` bytes when given.
QByteArray anotherProfile(qsizetype size = 0)
{
    QByteArray other = DcpWriter::profile(DcpWriter::LittleEndian, "Other", "Other", 21).data();
    if (size > other.size())
        other.append(size - other.size(), '\0');
    return other;
}

timespec later(timespec time, long nanoseconds)
{
    time.tv_nsec += nanoseconds;
    // Carries whole seconds out of the nanoseconds. For example, 5 s 999999999 ns plus 1 ns gives
    // 6 s 0 ns.
    time.tv_sec += time.tv_nsec / 1000000000;
    time.tv_nsec %= 1000000000;
    return time;
}

bool isLater(const statx_timestamp &a, const statx_timestamp &b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

bool reuseInode(const std::filesystem::path &path, OutsideChange change)
{
    struct stat before {};
    // Refused unless the other profile is strictly smaller than the file, so that InodeReused
    // really shrinks it and the same-size variants pad up to it.
    if (::stat(path.c_str(), &before) != 0 || anotherProfile().size() >= before.st_size)
        return false;
    switch (change) {
    case OutsideChange::InodeReused:
        return rewriteThroughInode(path, anotherProfile());
    case OutsideChange::RewrittenTimesKept:
        return rewriteThroughInode(path, anotherProfile(), &before.st_mtim);
    case OutsideChange::RewrittenSameSizeTimesKept:
        // With flag 0 the write starts at offset 0 without truncating, so an equal-size write
        // replaces every byte while the inode and size stay.
        return writeWithTime(path, 0, anotherProfile(before.st_size), &before.st_mtim);
    case OutsideChange::InodeReusedSameSize:
    case OutsideChange::InodeReusedSameSizeSecond: {
        const timespec modified =
            later(before.st_mtim, change == OutsideChange::InodeReusedSameSize ? 1 : 1000000000);
        return rewriteThroughInode(path, anotherProfile(before.st_size), &modified);
    }
    default:
        return false;
    }
}

// rm, then cp -a of another profile of the file's size and times.
bool copyOver(const std::filesystem::path &path)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return false;
    if (::unlink(path.c_str()) != 0
        || !writeWithTime(path, O_CREAT | O_EXCL, anotherProfile(before.st_size), &before.st_mtim))
        return false;
    struct stat after {};
    // Succeeds only where the new file got the freed inode number back, as this change requires.
    return ::stat(path.c_str(), &after) == 0 && after.st_ino == before.st_ino;
}

// Another profile of the file's size and times, written beside it and
// renamed over it.
bool replaceByTwin(const std::filesystem::path &path)
{
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0)
        return false;
    std::filesystem::path twin = path;
    twin += ".twin";
    // O_EXCL fails if a leftover twin exists. The rename then puts a new inode under the name,
    // with the old size and modification time.
    return writeWithTime(twin, O_CREAT | O_EXCL, anotherProfile(file.st_size), &file.st_mtim)
        && std::rename(twin.c_str(), path.c_str()) == 0;
}

} // namespace

// Where timestamps tick coarsely (whole seconds on ext4 with small inodes, a
// scheduler tick on ramfs), a change within the tick of the last one would
// leave the status-change time as it was.
bool waitPastTheChangeTick(const std::filesystem::path &path)
{
    std::filesystem::path probe = path;
    probe += ".tick";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        const std::optional<struct statx> file = fileStatus(path.c_str());
        // The probe is unlinked each pass and so created anew, which gives it a status-change time
        // of the current clock tick.
        if (!file || !writeWithTime(probe, O_CREAT | O_TRUNC, QByteArray()))
            return false;
        const std::optional<struct statx> now = fileStatus(probe.c_str());
        ::unlink(probe.c_str());
        if (!now)
            return false;
        if (isLater(now->stx_ctime, file->stx_ctime))
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool changeBehindTheProgram(const std::filesystem::path &path, OutsideChange change)
{
    const DcpWriter newer = DcpWriter::profile(DcpWriter::BigEndian, OutsideModel, "New", 17)
                                .ascii(DcpWriter::ProfileCalibrationSignature, "com.example.other");
    std::filesystem::path beside = path;
    beside += ".new";
    const timespec past[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    // Read changes no times, so it needs no wait.
    if (change != OutsideChange::Read && !waitPastTheChangeTick(path))
        return false;
    switch (change) {
    case OutsideChange::Touched:
        return ::utimensat(AT_FDCWD, path.c_str(), past, 0) == 0;
    case OutsideChange::RewrittenInPlace:
        writeFile(path, newer.data());
        return true;
    case OutsideChange::InodeReused:
    case OutsideChange::InodeReusedSameSize:
    case OutsideChange::InodeReusedSameSizeSecond:
    case OutsideChange::RewrittenTimesKept:
    case OutsideChange::RewrittenSameSizeTimesKept:
        return reuseInode(path, change);
    case OutsideChange::CopiedOver:
        return copyOver(path);
    case OutsideChange::ReplacedByTwin:
        return replaceByTwin(path);
    case OutsideChange::Replaced:
    case OutsideChange::ReplacedByNoProfile:
        // Written beside the file and then renamed, so the name moves to a new inode in one step.
        writeFile(beside, change == OutsideChange::Replaced ? newer.data() : QByteArray("plain text, no profile"));
        return std::rename(beside.c_str(), path.c_str()) == 0;
    case OutsideChange::Deleted:
        return ::unlink(path.c_str()) == 0;
    case OutsideChange::Read:
        return !fileContents(path).isEmpty();
    case OutsideChange::ModeChanged:
        return ::chmod(path.c_str(), 0444) == 0;
    case OutsideChange::AttributeSet:
        return ::setxattr(path.c_str(), "user.rating", "5", 1, 0) == 0;
    }
    return false;
}

bool changeBehindTheProgram(const QString &path, OutsideChange change)
{
    // The QString is turned into local 8-bit file-name bytes before it becomes a path.
    return changeBehindTheProgram(std::filesystem::path(QFile::encodeName(path).toStdString()), change);
}
