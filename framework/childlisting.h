// A folder's children as read at one moment: their names in byte order, each
// with its type and, once asked for, its birth time. Within a
// FileSystemSnapshot each folder is read once; a later snapshot takes the
// same listing again while a FolderWatch shows that no name in the folder
// changed. Outside a snapshot every request reads the folder afresh, since
// its times cannot tell whether it changed (they tick too coarsely on many
// file systems).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QDateTime>

#include "framework/folderwatch.h"

class ChildListing
{
public:
    struct Child
    {
        std::string name;
        unsigned char type; // DT_* of the folder listing
        bool birthRead = false;
        std::optional<QDateTime> birth;
    };

    // The listing of `folder`; nullptr when it is not a folder that can be read.
    static std::shared_ptr<ChildListing> of(std::string_view folder);
    // Drops every listing kept: the program has changed the file system.
    // errno stays as the change left it.
    static void forgetAll();

    const std::vector<Child> &children() const { return m_children; }
    // The child of that name; nullptr when there is none.
    Child *find(std::string_view name);

private:
    bool read(const std::string &folder);

    std::vector<Child> m_children;
    // Where each name lies in m_children: a list looks up every row's file.
    std::unordered_map<std::string_view, size_t> m_index;
    std::unique_ptr<FolderWatch> m_watch;
    unsigned m_snapshot = 0; // the snapshot that last took it
};
