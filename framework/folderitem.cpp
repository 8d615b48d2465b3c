#include "framework/folderitem.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QUrl>

#include "framework/desktop.h"
#include "framework/fileoperations.h"

namespace {

std::filesystem::path normalised(std::filesystem::path path)
{
    path = path.lexically_normal();
    const std::string &text = path.native();
    if (text.size() > 1 && text.back() == '/')
        path = std::filesystem::path(text.substr(0, text.size() - 1));
    return path;
}

// The names of a folder's children, sorted by their bytes. One listing is kept
// and reused while the folder is unchanged, so walking Item(1)..Item(Count())
// reads the folder once.
struct FolderListing
{
    std::filesystem::path folder;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified {};
    timespec changed {};
    std::vector<std::string> names;
};

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

const std::vector<std::string> *childNames(const std::filesystem::path &folder)
{
    static thread_local FolderListing cache;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    if (cache.folder == folder && cache.device == info.st_dev && cache.inode == info.st_ino
        && sameTime(cache.modified, info.st_mtim) && sameTime(cache.changed, info.st_ctim))
        return &cache.names;

    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return nullptr;
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    cache = FolderListing { folder, info.st_dev, info.st_ino, info.st_mtim, info.st_ctim,
                            std::move(names) };
    return &cache.names;
}

} // namespace

FolderItem::FolderItem(std::filesystem::path path)
    : m_path(path.empty() ? path : normalised(std::move(path)))
{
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
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!path.startsWith('/') || path.contains('\0'))
        return {};
    return FolderItem(std::filesystem::path(path.toStdString()));
}

QString FolderItem::NativePath() const
{
    return QFile::decodeName(QByteArray::fromStdString(m_path.native()));
}

QUrl FolderItem::fileUrl() const
{
    if (isNull())
        return {};
    const QByteArray bytes = QByteArray::fromStdString(m_path.native());
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes)
        return QUrl::fromLocalFile(text);
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    url.setPath(QString::fromLatin1(bytes.toPercentEncoding("/")), QUrl::StrictMode);
    return url;
}

QString FolderItem::Name() const
{
    return QFile::decodeName(QByteArray::fromStdString(m_path.filename().native()));
}

bool FolderItem::setName(const QString &name)
{
    if (isNull() || name.isEmpty() || name.contains(QLatin1Char('/'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    const std::filesystem::path target = m_path.parent_path() / QFile::encodeName(name).toStdString();
    if (!FileOperations::moveNoReplace(m_path, target))
        return false;
    m_path = target;
    return true;
}

FolderItem FolderItem::Parent() const
{
    if (isNull() || m_path == m_path.root_path() || !m_path.has_parent_path())
        return {};
    return FolderItem(m_path.parent_path());
}

FolderItem FolderItem::Child(const QString &name) const
{
    if (isNull())
        return {};
    return FolderItem(m_path / QFile::encodeName(name).toStdString());
}

bool FolderItem::Exists() const
{
    struct stat info {};
    return !isNull() && ::lstat(m_path.c_str(), &info) == 0;
}

bool FolderItem::Directory() const
{
    struct stat info {};
    return !isNull() && ::stat(m_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int FolderItem::Count() const
{
    if (isNull())
        return 0;
    const std::vector<std::string> *names = childNames(m_path);
    return names ? int(names->size()) : 0;
}

FolderItem FolderItem::Item(int index) const
{
    if (isNull())
        return {};
    const std::vector<std::string> *names = childNames(m_path);
    if (!names || index < 1 || index > int(names->size()))
        return {};
    // A listed name is one level, never "." or "..": the joined path is
    // already in normal form.
    FolderItem item;
    item.m_path = m_path / (*names)[size_t(index - 1)];
    return item;
}

bool FolderItem::CreateAsFolder() const
{
    return !isNull() && ::mkdir(m_path.c_str(), 0777) == 0;
}

bool FolderItem::MoveFileTo(const FolderItem &destination) const
{
    return !isNull() && !destination.isNull()
        && FileOperations::moveNoReplace(m_path, destination.m_path);
}

bool FolderItem::CopyFileTo(const FolderItem &destination) const
{
    return !isNull() && !destination.isNull()
        && FileOperations::copyNoReplace(m_path, destination.m_path);
}

bool FolderItem::Delete() const
{
    if (isNull())
        return false;
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) ? ::rmdir(m_path.c_str()) == 0 : ::unlink(m_path.c_str()) == 0;
}

std::optional<QDateTime> FolderItem::CreationDate() const
{
    struct statx info {};
    if (isNull() || ::statx(AT_FDCWD, m_path.c_str(), 0, STATX_BTIME, &info) != 0
        || !(info.stx_mask & STATX_BTIME))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(info.stx_btime.tv_sec) * 1000
                                          + info.stx_btime.tv_nsec / 1000000);
}

bool FolderItem::Launch() const
{
    return Exists() && Desktop::open(fileUrl());
}
