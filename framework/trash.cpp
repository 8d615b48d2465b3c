#include "framework/trash.h"

#include <QtGlobal>

#ifdef Q_OS_MACOS

#include <QFile>

namespace Trash {

bool moveToTrash(const std::filesystem::path &item)
{
    return QFile::moveToTrash(QFile::decodeName(QByteArray::fromStdString(item.native())));
}

} // namespace Trash

#else

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>

#include "framework/filedescriptor.h"
#include "framework/fileoperations.h"
#include "framework/userfolders.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view infoSuffix = ".trashinfo";
// Suffixes longer than this are part of the name, not an extension worth keeping.
constexpr size_t longestExtension = 32;
constexpr int numberedAttempts = 100;
constexpr int maximumAttempts = 1000;

struct TrashFolder
{
    fs::path root; // holds files/ and info/
    fs::path top;  // original paths are written relative to it; empty: absolute
};

std::optional<dev_t> deviceOf(const fs::path &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_dev;
}

// A folder of the trash: a real folder (never a link) that belongs to the user.
bool isOwnFolder(const fs::path &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool ensureOwnFolder(const fs::path &path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    if (isOwnFolder(path))
        return true;
    errno = EPERM;
    return false;
}

// Creates the missing levels of `path` as private folders.
bool ensurePath(const fs::path &path)
{
    fs::path level;
    for (const fs::path &part : path) {
        level /= part;
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return true;
    errno = ENOTDIR;
    return false;
}

fs::path homeTrash()
{
    return UserFolders::applicationData().path() / "Trash";
}

std::optional<dev_t> deviceOfNearestExisting(fs::path path)
{
    for (;;) {
        if (const std::optional<dev_t> device = deviceOf(path))
            return device;
        if (!path.has_relative_path())
            return std::nullopt;
        path = path.parent_path();
    }
}

// The top folder of the file system that holds `folder` (an absolute path
// without links).
fs::path mountTop(fs::path folder, dev_t device)
{
    while (folder.has_relative_path()) {
        const fs::path parent = folder.parent_path();
        if (deviceOf(parent) != device)
            break;
        folder = parent;
    }
    return folder;
}

// The trash at the top of a file system other than the home's: the shared
// ".Trash" only when it is a real folder with the sticky bit (so no one can
// take another user's folder in it), else the user's own ".Trash-<uid>".
std::optional<fs::path> topTrash(const fs::path &top)
{
    const std::string uid = std::to_string(::getuid());
    const fs::path shared = top / ".Trash";
    struct stat info {};
    if (::lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        if (ensureOwnFolder(shared / uid))
            return shared / uid;
    }
    const fs::path own = top / (".Trash-" + uid);
    if (ensureOwnFolder(own))
        return own;
    return std::nullopt;
}

std::optional<TrashFolder> trashFor(const fs::path &folder, dev_t device)
{
    const fs::path home = homeTrash();
    if (deviceOfNearestExisting(home) == device) {
        if (!ensurePath(home))
            return std::nullopt;
        return TrashFolder { home, {} };
    }
    const fs::path top = mountTop(folder, device);
    if (const std::optional<fs::path> trash = topTrash(top))
        return TrashFolder { *trash, top };
    return std::nullopt;
}

// The name under which the item lies in files/ at the given attempt: its own
// name first, then numbered ones; shortened, keeping the extension and whole
// UTF-8 characters, so that the info file's name still fits in `limit` bytes.
std::string candidateName(const std::string &name, int attempt, size_t limit)
{
    const size_t dot = name.rfind('.');
    std::string extension;
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= longestExtension)
        extension = name.substr(dot);
    // Appended, never prepended to a temporary: GCC 12 at -O3 reports a false
    // overlap (-Wrestrict) for "literal" + std::string&&.
    std::string number;
    if (attempt > 1) {
        number = " ";
        number += std::to_string(attempt <= numberedAttempts ? quint32(attempt) : QRandomGenerator::global()->generate());
    }
    const size_t room = limit - number.size() - extension.size();
    size_t cut = name.size() - extension.size();
    if (cut > room) {
        cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
    }
    return name.substr(0, cut) + number + extension;
}

std::string infoText(const fs::path &original, const fs::path &top)
{
    const fs::path written = top.empty() ? original : original.lexically_relative(top);
    const QByteArray encoded = QByteArray::fromStdString(written.native()).toPercentEncoding("/");
    const QByteArray date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    return "[Trash Info]\nPath=" + encoded.toStdString() + "\nDeletionDate=" + date.toStdString() + "\n";
}

// Removes the info file of a move that failed, keeping errno, which tells why.
void withdraw(const fs::path &infoFile)
{
    const int error = errno;
    ::unlink(infoFile.c_str());
    errno = error;
}

// The info file is created exclusively first, so that two programs trashing
// items of one name never claim the same entry; only then does the item move.
bool moveInto(const TrashFolder &trash, const fs::path &item)
{
    const fs::path files = trash.root / "files";
    const fs::path info = trash.root / "info";
    if (!ensureOwnFolder(files) || !ensureOwnFolder(info))
        return false;
    const long nameMax = ::pathconf(info.c_str(), _PC_NAME_MAX);
    const size_t limit = size_t(nameMax > 0 ? nameMax : NAME_MAX) - infoSuffix.size();
    if (limit < longestExtension + 16) {
        errno = ENAMETOOLONG;
        return false;
    }
    const std::string text = infoText(item, trash.top);
    for (int attempt = 1; attempt <= maximumAttempts; ++attempt) {
        const std::string name = candidateName(item.filename().native(), attempt, limit);
        const fs::path infoFile = info / (name + std::string(infoSuffix));
        FileDescriptor file(::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!file.valid()) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = FileOperations::writeAll(file.get(), text.data(), text.size())
            && ::fsync(file.get()) == 0;
        if (!file.close() || !written) {
            withdraw(infoFile);
            return false;
        }
        if (FileOperations::moveNoReplace(item, files / name))
            return true;
        withdraw(infoFile);
        if (errno != EEXIST)
            return false;
    }
    return false; // errno is EEXIST: every name was taken
}

// The item's absolute path through its folder's real location, so that a
// linked folder leads to the trash of the file system the item lies on.
std::optional<fs::path> realLocation(const fs::path &item)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(item, error).lexically_normal();
    const fs::path name = absolute.filename();
    if (error || name.empty() || name == "." || name == "..") {
        errno = error ? error.value() : EINVAL;
        return std::nullopt;
    }
    char *folder = ::realpath(absolute.parent_path().c_str(), nullptr);
    if (!folder)
        return std::nullopt;
    fs::path real = fs::path(folder) / name;
    std::free(folder);
    return real;
}

} // namespace

namespace Trash {

bool moveToTrash(const fs::path &item)
{
    const std::optional<fs::path> location = realLocation(item);
    struct stat info {};
    if (!location || ::lstat(location->c_str(), &info) != 0)
        return false;
    const std::optional<TrashFolder> trash = trashFor(location->parent_path(), info.st_dev);
    return trash && moveInto(*trash, *location);
}

} // namespace Trash

#endif
