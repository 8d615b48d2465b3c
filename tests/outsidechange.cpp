#include "outsidechange.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "dcpwriter.h"
#include "framework/filedescriptor.h"
#include "framework/fileoperations.h"
#include "testutil.h"

namespace {

// Writes `bytes` as the whole file through its own inode; `modified`, when
// given, becomes its modification time.
bool rewriteThroughInode(const std::filesystem::path &path, const QByteArray &bytes,
                         const timespec *modified = nullptr)
{
    const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!file.valid() || !FileOperations::writeAll(file.get(), bytes.constData(), size_t(bytes.size())))
        return false;
    const timespec times[2] = { { 0, UTIME_OMIT }, modified ? *modified : timespec { 0, UTIME_OMIT } };
    return ::futimens(file.get(), times) == 0;
}

// Another camera's profile, smaller than the profiles the tests write.
QByteArray anotherProfile()
{
    return DcpWriter::profile(DcpWriter::LittleEndian, "Other", "Other", 21).data();
}

bool reuseInode(const std::filesystem::path &path, bool sameSize)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return false;
    QByteArray other = anotherProfile();
    if (other.size() >= before.st_size)
        return false;
    if (!sameSize)
        return rewriteThroughInode(path, other);
    other.append(before.st_size - other.size(), '\0');
    timespec later = before.st_mtim;
    if (++later.tv_nsec == 1000000000) {
        later.tv_nsec = 0;
        ++later.tv_sec;
    }
    return rewriteThroughInode(path, other, &later);
}

} // namespace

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
        return reuseInode(path, change == OutsideChange::InodeReusedSameSize);
    case OutsideChange::Replaced:
    case OutsideChange::ReplacedByNoProfile:
        writeFile(beside, change == OutsideChange::Replaced ? newer.data() : QByteArray("plain text, no profile"));
        return std::rename(beside.c_str(), path.c_str()) == 0;
    case OutsideChange::Deleted:
        return ::unlink(path.c_str()) == 0;
    }
    return false;
}

bool changeBehindTheProgram(const QString &path, OutsideChange change)
{
    return changeBehindTheProgram(std::filesystem::path(QFile::encodeName(path).toStdString()), change);
}
