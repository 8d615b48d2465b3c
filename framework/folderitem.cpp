/*
 * Gives a file system item, held as a normalised byte path, the queries and changes it needs.
 * Every copy of an item shares one immutable Location, whose lazily made path, name and parent are
 * guarded by one lock. Existence, type and birth time are answered from the parent's ChildListing
 * within a FileSystemSnapshot, and read afresh outside one. Every change made through an item
 * drops all cached listings, so later reads see it. Paths move between bytes and QString through
 * the local 8-bit encoding.
 */
#include "framework/folderitem.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QUrl>

#include "framework/childlisting.h"
#include "framework/desktop.h"
#include "framework/fileoperations.h"
#include "framework/filestatus.h"
#include "framework/filesystemsnapshot.h"

namespace {

std::filesystem::path normalised(std::filesystem::path path)
{
    // lexically_normal keeps a trailing slash ("/x/./y/" becomes "/x/y/"), so it is cut off here
    // except for the root "/", giving "/x/y".
    path = path.lexically_normal();
    const std::string &text = path.native();
    if (text.size() > 1 && text.back() == '/')
        path = std::filesystem::path(text.substr(0, text.size() - 1));
    return path;
}

// Within a snapshot, the listing of the folder that holds `path`, which then
// tells whether the item exists, whether it is a folder and its birth time.
// Plain text work on the path: this runs for every row of a list.
ChildListing::Child *listedInSnapshot(std::string_view text, bool &listed)
{
    listed = false;
    const size_t slash = text.rfind('/');
    // Outside a snapshot, for a path without a slash, or for one ending in a slash, `listed` stays
    // false, so the caller reads the file system itself.
    if (FileSystemSnapshot::current() == 0 || slash == std::string_view::npos || slash + 1 == text.size())
        return nullptr;
    const std::string_view name = text.substr(slash + 1);
    if (name == "." || name == "..")
        return nullptr;
    // The folder of "/a" is the root: its slash at 0 gives "/", not an empty string.
    const std::shared_ptr<ChildListing> listing = ChildListing::of(slash == 0 ? text.substr(0, 1) : text.substr(0, slash));
    // With `listed` true, a null child means the listing shows no such item.
    listed = listing != nullptr;
    return listing ? listing->find(name) : nullptr;
}

// Whether the item at `path` is of `type` (S_IFDIR, S_IFLNK), a symbolic link
// in its last place followed or not. Within a snapshot the listing tells
// where it knows the type; a link to be followed is looked up on its own.
bool isOfType(const std::string &path, mode_t type, FileOperations::Links links)
{
    const bool follow = links == FileOperations::Links::Followed;
    bool listed = false;
    const ChildListing::Child *child = listedInSnapshot(path, listed);
    // The listing answers when the item is absent, or when its type is known and is not a link
    // that must be followed. DT_UNKNOWN, or a link to follow, falls back to stat or lstat.
    if (listed && (!child || (child->type != DT_UNKNOWN && !(follow && child->type == DT_LNK))))
        return child && mode_t(DTTOIF(child->type)) == type;
    struct stat info {};
    return (follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0
        && (info.st_mode & S_IFMT) == type;
}

std::optional<QDateTime> birthTime(const char *path)
{
    const std::optional<struct statx> status = fileStatus(path);
    if (!status || !(status->stx_mask & STATX_BTIME))
        return std::nullopt;
    // Milliseconds are seconds × 1000 plus nanoseconds / 1,000,000, so 5 s and 250,000,000 ns give
    // 5250.
    return QDateTime::fromMSecsSinceEpoch(qint64(status->stx_btime.tv_sec) * 1000
                                          + status->stx_btime.tv_nsec / 1000000);
}

// Guards the parts of item locations made when first asked for.
std::mutex lazyPartsLock;

// What the program changes, it sees at once.
bool changed(bool done)
{
    // Runs whether or not the change succeeded, dropping every cached listing.
    ChildListing::forgetAll();
    return done;
}

} // namespace

FolderItem::FolderItem(std::filesystem::path path)
{
    // An empty path leaves the item null, with no Location.
    if (!path.empty())
        *this = atNormalPath(normalised(std::move(path)).native());
}

FolderItem FolderItem::atNormalPath(std::string path)
{
    FolderItem item;
    // The text is taken as it is, so callers must already pass a path in normal form.
    item.m_location = std::make_shared<const Location>(std::move(path));
    return item;
}

const std::string &FolderItem::native() const
{
    static const std::string none;
    return m_location ? m_location->native : none;
}

const std::filesystem::path &FolderItem::path() const
{
    static const std::filesystem::path none;
    if (!m_location)
        return none;
    const std::lock_guard guard(lazyPartsLock);
    // Built once under the lock, because every copy of the item shares this Location, possibly
    // across threads.
    if (!m_location->path)
        m_location->path = m_location->native;
    return *m_location->path;
}

FolderItem FolderItem::fromQString(const QString &path)
{
    if (path.isEmpty())
        return {};
    return FolderItem(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

FolderItem FolderItem::fromFileUrl(const QUrl &url)
{
    const QString host = url.host();
    if (!url.isValid() || !url.isLocalFile()
        || !(host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
        return {};
    // The path is percent-decoded to raw bytes, not through a text encoding, so any byte name
    // survives. A relative path or a NUL byte is refused.
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!path.startsWith('/') || path.contains('\0'))
        return {};
    return FolderItem(std::filesystem::path(path.toStdString()));
}

QString FolderItem::NativePath() const
{
    return QString::fromLocal8Bit(QByteArrayView(native()));
}

QUrl FolderItem::fileUrl() const
{
    if (isNull())
        return {};
    const QByteArray bytes = QByteArray::fromStdString(native());
    const QString text = QFile::decodeName(bytes);
    // If the name comes back as the same bytes through the local encoding, the usual conversion is
    // used. Otherwise the raw bytes are percent-encoded with "/" kept.
    if (QFile::encodeName(text) == bytes)
        return QUrl::fromLocalFile(text);
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(bytes.toPercentEncoding("/")), QUrl::StrictMode);
    return url;
}

QString FolderItem::Name() const
{
    if (isNull())
        return {};
    const std::lock_guard guard(lazyPartsLock);
    if (!m_location->name) {
        const std::string_view text = m_location->native;
        // With no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole text becomes the
        // name; for "/" the name is empty.
        m_location->name = QString::fromLocal8Bit(QByteArrayView(text.substr(text.rfind('/') + 1)));
    }
    return *m_location->name;
}

bool FolderItem::setName(const QString &name)
{
    // Only one level is accepted as a name: no slash, NUL, "." or "..".
    if (isNull() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Fails when the new name is already taken.
    const std::filesystem::path target = path().parent_path() / QFile::encodeName(name).toStdString();
    if (!changed(FileOperations::moveNoReplace(path(), target)))
        return false;
    *this = atNormalPath(target.native());
    return true;
}

FolderItem FolderItem::Parent() const
{
    if (isNull())
        return {};
    const std::lock_guard guard(lazyPartsLock);
    if (!m_location->parent) {
        // The parent of a path in normal form is in normal form: all before
        // the last slash, which has no slash at its end unless it is the root.
        const std::string &text = m_location->native;
        const size_t slash = text.rfind('/');
        // "/" and a path without a slash have no parent; this is stored as a null pointer so it is
        // worked out only once.
        m_location->parent = slash == std::string::npos || text == "/"
            ? nullptr
            : atNormalPath(text.substr(0, slash == 0 ? 1 : slash)).m_location;
    }
    FolderItem parent;
    parent.m_location = *m_location->parent;
    return parent;
}

FolderItem FolderItem::Child(const QString &name) const
{
    if (isNull())
        return {};
    // Passes through the constructor, so a name such as ".." is normalised away.
    return FolderItem(path() / QFile::encodeName(name).toStdString());
}

FolderItem FolderItem::ChildNamedAs(const FolderItem &item) const
{
    if (isNull() || item.isNull())
        return {};
    return FolderItem(path() / item.path().filename());
}

bool FolderItem::Exists() const
{
    if (isNull())
        return false;
    bool listed = false;
    const ChildListing::Child *child = listedInSnapshot(native(), listed);
    if (listed)
        return child != nullptr;
    struct stat info {};
    return ::lstat(native().c_str(), &info) == 0;
}

bool FolderItem::Directory() const
{
    return !isNull() && isOfType(native(), S_IFDIR, FileOperations::Links::Followed);
}

bool FolderItem::isLink() const
{
    return !isNull() && isOfType(native(), S_IFLNK, FileOperations::Links::Refused);
}

int FolderItem::Count() const
{
    // Each Count reads the listing anew and keeps it, and Item indexes into that kept listing, so
    // indexes match the last Count.
    m_listing = isNull() ? nullptr : ChildListing::of(native());
    return m_listing ? int(m_listing->children().size()) : 0;
}

FolderItem FolderItem::Item(int index) const
{
    if (isNull())
        return {};
    if (!m_listing)
        m_listing = ChildListing::of(native());
    // Indexes start at 1.
    if (!m_listing || index < 1 || index > int(m_listing->children().size()))
        return {};
    // A listed name is one level, never "." or "..": the joined path is
    // already in normal form.
    const std::string &text = native();
    // Only the root ends in a slash, so "/" and "etc" join as "/etc".
    return atNormalPath(text + (text.back() == '/' ? "" : "/") + m_listing->children()[size_t(index - 1)].name);
}

bool FolderItem::CreateAsFolder() const
{
    // 0777 is narrowed by the umask.
    return !isNull() && changed(::mkdir(native().c_str(), 0777) == 0);
}

bool FolderItem::MoveFileTo(const FolderItem &destination) const
{
    return !isNull() && !destination.isNull()
        && changed(FileOperations::moveNoReplace(path(), destination.path()));
}

bool FolderItem::CopyFileTo(const FolderItem &destination) const
{
    return !isNull() && !destination.isNull()
        && changed(FileOperations::copyNoReplace(path(), destination.path(), FileOperations::Links::Followed));
}

bool FolderItem::Delete() const
{
    if (isNull())
        return false;
    struct stat info {};
    const char *text = native().c_str();
    // lstat, so a symbolic link is removed itself and not what it leads to.
    if (::lstat(text, &info) != 0)
        return false;
    // A folder is removed with rmdir, which removes only an empty one.
    return changed(S_ISDIR(info.st_mode) ? ::rmdir(text) == 0 : ::unlink(text) == 0);
}

std::optional<QDateTime> FolderItem::CreationDate() const
{
    if (isNull())
        return std::nullopt;
    bool listed = false;
    ChildListing::Child *child = listedInSnapshot(native(), listed);
    // Outside a snapshot the birth time is read again on every call.
    if (!listed)
        return birthTime(native().c_str());
    if (!child)
        return std::nullopt;
    // Kept with the listing, since making a local time asks the system for
    // its time zone every time.
    if (!child->birthRead) {
        child->birth = birthTime(native().c_str());
        child->birthRead = true;
    }
    return child->birth;
}

void FolderItem::Launch(const QObject *context, Desktop::Answer answer) const
{
    // When the item does not exist, the answer is false and nothing is opened.
    if (Exists())
        Desktop::open(fileUrl(), context, std::move(answer));
    else
        answer(false);
}
