// A file-system item by path, existing or not. Folders are listed with the
// system's own calls so that names which are not valid UTF-8 are still seen,
// kept and moved with their bytes intact.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QDateTime>
#include <QString>
#include <QUrl>

#include "framework/desktop.h"

class ChildListing;

class FolderItem
{
public:
    FolderItem() = default; // the nil item
    explicit FolderItem(std::filesystem::path path);
    static FolderItem fromQString(const QString &path);
    // The item a file URL names, its percent-encoded bytes taken as they are;
    // the nil item for any other URL, a remote host or a relative path.
    static FolderItem fromFileUrl(const QUrl &url);

    bool isNull() const { return !m_location; }
    const std::filesystem::path &path() const;
    // Lossy for names that are not valid UTF-8; path() and fileUrl() keep them.
    QString NativePath() const;
    // A name that is valid UTF-8 gives the same URL as QUrl::fromLocalFile;
    // any other keeps its raw bytes percent-encoded, as file managers write it.
    QUrl fileUrl() const;

    QString Name() const;
    // Renames the item in place; refuses (false) when an item of that name
    // exists and for a name that is no single name (holding "/" or a NUL).
    bool setName(const QString &name);
    FolderItem Parent() const;
    FolderItem Child(const QString &name) const;
    // The child named as `item`, by the bytes of its name, so that a name
    // that is not valid text stays the same name.
    FolderItem ChildNamedAs(const FolderItem &item) const;

    bool Exists() const;
    // A folder, or a symbolic link that leads to one.
    bool Directory() const;
    // A symbolic link, whatever it leads to.
    bool isLink() const;
    // The number of direct children. Reads the folder afresh at every call
    // (within a FileSystemSnapshot, once per snapshot), so read it once per walk.
    int Count() const;
    // Child `index` (1-based, in byte order of the names) of the listing that
    // this item's last Count() read, so that a walk reads the folder once and
    // keeps its numbering while children leave; without a Count() before, the
    // folder is read here.
    FolderItem Item(int index) const;

    bool CreateAsFolder() const;
    // Never replaces an existing destination; across file systems the copy is
    // verified before the source is removed. On failure errno says why.
    bool MoveFileTo(const FolderItem &destination) const;
    // Never overwrites an existing destination. A symbolic link is copied as
    // the regular file it leads to; anything else that is not a regular file
    // is refused. On failure errno says why.
    bool CopyFileTo(const FolderItem &destination) const;
    // Removes a file, or a folder only when it is empty.
    bool Delete() const;
    // Birth time where the file system records one.
    std::optional<QDateTime> CreationDate() const;
    // Opens the item with the desktop's default application; answers false
    // when it is missing or the desktop cannot open it (see Desktop::open).
    void Launch(const QObject *context, Desktop::Answer answer) const;

    friend bool operator==(const FolderItem &a, const FolderItem &b) { return a.native() == b.native(); }

private:
    // The path in normal form, shared by the copies of an item: a list of
    // thousands of files copies and asks their items for every row. The path
    // object, the name and the parent are made once, when first asked for,
    // under one lock for all items (a once-flag per item would cost a system
    // call at each first use).
    struct Location
    {
        explicit Location(std::string text) : native(std::move(text)) {}
        const std::string native;
        mutable std::optional<std::filesystem::path> path;
        mutable std::optional<QString> name;
        mutable std::optional<std::shared_ptr<const Location>> parent;
    };

    static FolderItem atNormalPath(std::string path);
    const std::string &native() const;

    std::shared_ptr<const Location> m_location;
    mutable std::shared_ptr<const ChildListing> m_listing;
};
