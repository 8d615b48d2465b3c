#include "outsidechange.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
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
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0644));
    if (!file.valid() || !FileOperations::writeAll(file.get(), bytes.constData(), size_t(bytes.size())))
        return false;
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
    time.tv_sec += time.tv_nsec / 1000000000;
    time.tv_nsec %= 1000000000;
    return time;
}

timespec asTimespec(const statx_timestamp &time)
{
    return { time_t(time.tv_sec), long(time.tv_nsec) };
}

bool sameTime(const statx_timestamp &a, const statx_timestamp &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool reuseInode(const std::filesystem::path &path, OutsideChange change)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0 || anotherProfile().size() >= before.st_size)
        return false;
    switch (change) {
    case OutsideChange::InodeReused:
        return rewriteThroughInode(path, anotherProfile());
    case OutsideChange::RewrittenTimesKept:
        return rewriteThroughInode(path, anotherProfile(), &before.st_mtim);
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

// A clock tick at most, in which files are born at one time.
constexpr auto tickWait = std::chrono::seconds(2);

// rm, then cp -a of another profile of the file's size and times. A copy
// made in the clock tick of the file's own birth is made again.
bool copyOver(const std::filesystem::path &path)
{
    const std::optional<struct statx> before = fileStatus(path.c_str());
    if (!before || !(before->stx_mask & STATX_BTIME))
        return false;
    const QByteArray other = anotherProfile(qsizetype(before->stx_size));
    const timespec modified = asTimespec(before->stx_mtime);
    const auto deadline = std::chrono::steady_clock::now() + tickWait;
    std::optional<struct statx> after;
    do {
        if (::unlink(path.c_str()) != 0 || !writeWithTime(path, O_CREAT | O_EXCL, other, &modified))
            return false;
        after = fileStatus(path.c_str());
        if (!after || after->stx_ino != before->stx_ino)
            return false;
    } while (sameTime(after->stx_btime, before->stx_btime) && std::chrono::steady_clock::now() < deadline);
    return !sameTime(after->stx_btime, before->stx_btime);
}

std::filesystem::path twinOf(const std::filesystem::path &path)
{
    std::filesystem::path twin = path;
    twin += ".twin";
    return twin;
}

// The file and its twin written again until the clock gives them one birth
// time; the twin then takes the file's modification time.
bool writeTwin(const std::filesystem::path &path)
{
    const QByteArray bytes = fileContents(path);
    const QByteArray other = anotherProfile(bytes.size());
    const auto deadline = std::chrono::steady_clock::now() + tickWait;
    do {
        std::filesystem::remove(path);
        std::filesystem::remove(twinOf(path));
        writeFile(path, bytes);
        writeFile(twinOf(path), other);
        const std::optional<struct statx> file = fileStatus(path.c_str());
        const std::optional<struct statx> twin = fileStatus(twinOf(path).c_str());
        if (!file || !twin || !(file->stx_mask & STATX_BTIME))
            return false;
        if (sameTime(file->stx_btime, twin->stx_btime)) {
            const timespec times[2] = { { 0, UTIME_OMIT }, asTimespec(file->stx_mtime) };
            return ::utimensat(AT_FDCWD, twinOf(path).c_str(), times, 0) == 0;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

} // namespace

bool prepareBehindTheProgram(const std::filesystem::path &path, OutsideChange change)
{
    return change != OutsideChange::ReplacedByTwin || writeTwin(path);
}

bool prepareBehindTheProgram(const QString &path, OutsideChange change)
{
    return prepareBehindTheProgram(std::filesystem::path(QFile::encodeName(path).toStdString()), change);
}

bool changeBehindTheProgram(const std::filesystem::path &path, OutsideChange change)
{
    const DcpWriter newer = DcpWriter::profile(DcpWriter::BigEndian, OutsideModel, "New", 17)
                                .ascii(DcpWriter::ProfileCalibrationSignature, "com.example.other");
    std::filesystem::path beside = path;
    beside += ".new";
    const timespec past[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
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
        return reuseInode(path, change);
    case OutsideChange::CopiedOver:
        return copyOver(path);
    case OutsideChange::ReplacedByTwin:
        return std::rename(twinOf(path).c_str(), path.c_str()) == 0;
    case OutsideChange::Replaced:
    case OutsideChange::ReplacedByNoProfile:
        writeFile(beside, change == OutsideChange::Replaced ? newer.data() : QByteArray("plain text, no profile"));
        return std::rename(beside.c_str(), path.c_str()) == 0;
    case OutsideChange::Deleted:
        return ::unlink(path.c_str()) == 0;
    case OutsideChange::Read:
        return !fileContents(path).isEmpty();
    case OutsideChange::ModeChanged:
        return ::chmod(path.c_str(), 0444) == 0;
    }
    return false;
}

bool changeBehindTheProgram(const QString &path, OutsideChange change)
{
    return changeBehindTheProgram(std::filesystem::path(QFile::encodeName(path).toStdString()), change);
}
