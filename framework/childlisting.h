// A folder's children as last read: their names in byte order, each with its
// type and, once asked for, its birth time. A listing is kept while the
// folder is unchanged (the same folder, with the same modification and change
// times), checked at every use, or once per FileSystemSnapshot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDateTime>

#include <sys/stat.h>
#include <sys/types.h>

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
    static ChildListing *of(std::string_view folder);
    // Drops every listing kept: the program has changed the file system.
    static void forgetAll();

    const std::vector<Child> &children() const { return m_children; }
    // The child of that name; nullptr when there is none.
    Child *find(std::string_view name);

private:
    bool read(const std::string &folder);
    bool unchanged(const struct stat &info) const;

    dev_t m_device = 0;
    ino_t m_inode = 0;
    timespec m_modified {};
    timespec m_changed {};
    unsigned m_checkedIn = 0; // the snapshot that last checked it
    std::vector<Child> m_children;
};
