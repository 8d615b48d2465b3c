// A file-system item by path, existing or not. Folders are listed with the
// system's own calls so that names which are not valid UTF-8 are still seen,
// kept and moved with their bytes intact.
#pragma once

#include <filesystem>
#include <optional>

#include <QDateTime>
#include <QString>

class FolderItem
{
public:
    FolderItem() = default; // the nil item
    explicit FolderItem(std::filesystem::path path);
    static FolderItem fromQString(const QString &path);

    bool isNull() const { return m_path.empty(); }
    const std::filesystem::path &path() const { return m_path; }
    QString NativePath() const;

    QString Name() const;
    // Renames the item in place; refuses (false) when an item of that name exists.
    bool setName(const QString &name);
    FolderItem Parent() const;
    FolderItem Child(const QString &name) const;

    bool Exists() const;
    bool Directory() const;
    // Direct children, 1-based, in byte order of their names; read afresh each time.
    int Count() const;
    FolderItem Item(int index) const;

    bool CreateAsFolder() const;
    // Never replaces an existing destination; across file systems the copy is
    // verified before the source is removed.
    bool MoveFileTo(const FolderItem &destination) const;
    // Never overwrites an existing destination.
    bool CopyFileTo(const FolderItem &destination) const;
    // Removes a file, or a folder only when it is empty.
    bool Delete() const;
    // Birth time where the file system records one.
    std::optional<QDateTime> CreationDate() const;
    // Opens the item with the desktop's default application.
    bool Launch() const;

    friend bool operator==(const FolderItem &a, const FolderItem &b) { return a.m_path == b.m_path; }

private:
    std::filesystem::path m_path;
};
