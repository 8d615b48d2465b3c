/*
 * Builds, fills and removes a chain of same-named nested folders by walking folder descriptors one
 * level at a time with openat, so no call takes a path longer than one name. descend reopens the
 * chain from the root whenever a level is needed. The destructor climbs back up through ".." and
 * removes each level.
 */
#include "deepfolders.h"

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/fileoperations.h"

namespace {

constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Removes every file in the folder open as `folder`; its folders are left.
void removeFiles(int folder)
{
    // Works on a duplicate because closedir also closes the descriptor it was given, and the
    // caller still needs the original.
    DIR *dir = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        // Only folders are kept, which also skips "." and "..".
        if (entry->d_type != DT_DIR)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

DeepFolders::DeepFolders(const std::filesystem::path &root, int depth, const std::string &name)
    : m_root(root), m_depth(depth), m_name(name)
{
    int fd = ::open(root.c_str(), FolderFlags);
    for (int level = 1; fd >= 0 && level <= depth; ++level) {
        // mkdirat fails when the folder already exists, so construction stops and reports invalid
        // rather than reusing an old chain.
        const int next = ::mkdirat(fd, name.c_str(), 0755) == 0 ? ::openat(fd, name.c_str(), FolderFlags) : -1;
        ::close(fd);
        fd = next;
    }
    m_valid = fd >= 0;
    if (fd >= 0)
        ::close(fd);
}

DeepFolders::~DeepFolders()
{
    // Up from as deep as the chain goes, each folder emptied and then removed
    // from its parent.
    int level = m_depth;
    // descend may stop short when construction did, and level then counts only the folders
    // actually reached.
    int fd = descend(level);
    for (; fd >= 0 && level > 0; --level) {
        removeFiles(fd);
        // The parent is opened before this folder's handle is closed, since the climb has no path
        // to go back by.
        const int parent = ::openat(fd, "..", FolderFlags);
        ::close(fd);
        if (parent >= 0)
            ::unlinkat(parent, m_name.c_str(), AT_REMOVEDIR);
        fd = parent;
    }
    if (fd >= 0)
        ::close(fd);
}

std::filesystem::path DeepFolders::path(int level) const
{
    std::string path = m_root.native();
    for (int i = 0; i < level; ++i)
        path += '/' + m_name;
    return path;
}

bool DeepFolders::write(int level, const std::string &file, const QByteArray &content) const
{
    int reached = level;
    const int folder = descend(reached);
    // Writing at a depth the chain never reached is refused, so the file never lands in a
    // shallower folder.
    const int fd = folder < 0 || reached != level
        ? -1
        : ::openat(folder, file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && FileOperations::writeAll(fd, content.constData(), size_t(content.size()));
    for (int opened : { fd, folder }) {
        if (opened >= 0)
            ::close(opened);
    }
    return written;
}

int DeepFolders::descend(int &level) const
{
    int fd = ::open(m_root.c_str(), FolderFlags);
    int reached = 0;
    for (; fd >= 0 && reached < level; ++reached) {
        const int next = ::openat(fd, m_name.c_str(), FolderFlags);
        if (next < 0)
            break;
        ::close(fd);
        fd = next;
    }
    // Reports how deep the walk got; for example, a request for level 5 on a 3-deep chain returns
    // the third folder with level set to 3.
    level = reached;
    return fd;
}
