#include "core/folderlisting.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/filenode.h"
#include "framework/folderentries.h"

namespace Extensions {
namespace {

// The most folder handles a walk holds: the top's and those of the deepest
// folders. A deeper tree is walked all the same, the folders above opened
// again when the walk climbs back to them, so that the process's limit on
// open files (1,024 by default) is never near.
constexpr size_t MostOpenFolders = 32;

// A folder on the walk's way down. It is read whole when entered, so that
// its handle can be let go while the walk is deeper down.
struct Level
{
    std::string name; // in the folder above
    size_t pathLength; // of its path, the start of the deepest folder's
    FileNode identity;
    std::vector<FolderEntry> entries;
    size_t next = 0; // the entry to visit next
    std::optional<FileDescriptor> handle;
};

// O_NOFOLLOW: a folder swapped for a link since it was listed is not entered.
int openFolderAt(int parent, const char *name)
{
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

class Walk
{
public:
    Walk(const std::function<void(const FoundFile &)> &found,
         const std::function<void(const FolderItem &, int)> &unreachable)
        : m_found(found), m_unreachable(unreachable)
    {
    }

    void run(const FolderItem &top);

private:
    void visit(const FolderEntry &entry);
    void enter(int fd, std::string name, std::string path);
    void climb();
    int openParentOf(size_t depth) const;
    void reopen();
    void hold(size_t depth, int fd);
    void leaveFrom(size_t depth);

    const std::function<void(const FoundFile &)> &m_found;
    const std::function<void(const FolderItem &, int)> &m_unreachable;
    // A deque: a level stays where it is while deeper ones come and go.
    std::deque<Level> m_levels;
    // The deepest folder's path as shown, joined as the walk goes rather than
    // put in normal form at each level as folder items are.
    std::string m_path;
    std::set<FileNode> m_visited;
    size_t m_open = 0; // handles held
    size_t m_shallowestOpen = 1; // no level between the top and this one holds its handle
};

void Walk::run(const FolderItem &top)
{
    // The top itself may be a link to a folder.
    const int fd = ::open(top.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_unreachable(top, errno);
        return;
    }
    enter(fd, top.path().filename(), top.path());
    while (!m_levels.empty()) {
        Level &level = m_levels.back();
        if (level.next == level.entries.size())
            climb();
        else
            visit(level.entries[level.next++]);
    }
}

void Walk::visit(const FolderEntry &entry)
{
    const Level &level = m_levels.back();
    const int folder = level.handle->get();
    const std::string path = m_path + (m_path.back() == '/' ? "" : "/") + entry.name;
    unsigned char type = entry.type;
    struct stat info {};
    if (type == DT_UNKNOWN && ::fstatat(folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        type = IFTODT(info.st_mode);
    if (type == DT_DIR) {
        const int fd = openFolderAt(folder, entry.name.c_str());
        const int error = errno;
        if (fd < 0)
            m_unreachable(FolderItem(path), error);
        else
            enter(fd, entry.name, path);
    } else if (type != DT_LNK || ::fstatat(folder, entry.name.c_str(), &info, 0) != 0 || !S_ISDIR(info.st_mode)) {
        // A link to a folder leads out of the tree: neither entered nor handed over.
        m_found(FoundFile(folder, FolderItem(path)));
    }
}

// Takes the folder open as `fd` as the deepest level, unless it was walked before.
void Walk::enter(int fd, std::string name, std::string path)
{
    const std::optional<FileNode> identity = nodeOf(fd);
    if (identity && !m_visited.insert(*identity).second) {
        ::close(fd);
        return;
    }
    std::vector<FolderEntry> entries;
    if (!identity || !readFolderEntries(fd, entries)) {
        const int error = errno;
        ::close(fd);
        m_unreachable(FolderItem(path), error);
        return;
    }
    m_levels.emplace_back(std::move(name), path.size(), *identity, std::move(entries));
    m_path = std::move(path);
    hold(m_levels.size() - 1, fd);
}

// Back to the parent of the deepest folder. A parent whose handle was let
// go is opened again as ".." of the folder left, or, where that is not the
// folder listed (the folder left was moved) or may not be looked up (a
// folder that may be read but not searched), by name from above.
void Walk::climb()
{
    const size_t deepest = m_levels.size() - 1;
    const int parent = deepest > 0 && !m_levels[deepest - 1].handle ? openParentOf(deepest) : -1;
    leaveFrom(deepest);
    if (parent >= 0)
        hold(deepest - 1, parent);
    else if (!m_levels.empty() && !m_levels.back().handle)
        reopen();
}

// The folder above the level at `depth`, opened as its "..", when that is
// the folder listed there; -1 otherwise.
int Walk::openParentOf(size_t depth) const
{
    const int fd = ::openat(m_levels[depth].handle->get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && nodeOf(fd) != m_levels[depth - 1].identity) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opens the folders down to the deepest level again, each by its name in the
// one above from the deepest that is still held, and checks that each is the
// folder listed. One that is gone or another is told with all below it, and
// the walk goes on above it.
void Walk::reopen()
{
    size_t from = m_levels.size() - 1;
    while (!m_levels[from].handle)
        --from;
    for (size_t depth = from + 1; depth < m_levels.size(); ++depth) {
        const Level &level = m_levels[depth];
        const int fd = openFolderAt(m_levels[depth - 1].handle->get(), level.name.c_str());
        const std::optional<FileNode> identity = fd < 0 ? std::nullopt : nodeOf(fd);
        if (identity != level.identity) {
            const int error = fd < 0 || !identity ? errno : ENOENT;
            if (fd >= 0)
                ::close(fd);
            m_unreachable(FolderItem(m_path.substr(0, level.pathLength)), error);
            leaveFrom(depth);
            return;
        }
        hold(depth, fd);
    }
}

// Keeps the handle of the level at `depth`, letting go of the shallowest one
// held below the top when there are too many: the walk needs it again only
// when it climbs back there.
void Walk::hold(size_t depth, int fd)
{
    m_levels[depth].handle.emplace(fd);
    if (depth > 0)
        m_shallowestOpen = std::min(m_shallowestOpen, depth);
    if (++m_open <= MostOpenFolders)
        return;
    while (!m_levels[m_shallowestOpen].handle)
        ++m_shallowestOpen;
    m_levels[m_shallowestOpen].handle.reset();
    --m_open;
}

// Drops the level at `depth` and all below it.
void Walk::leaveFrom(size_t depth)
{
    while (m_levels.size() > depth) {
        if (m_levels.back().handle)
            --m_open;
        m_levels.pop_back();
    }
    if (!m_levels.empty())
        m_path.resize(m_levels.back().pathLength);
}

} // namespace

void walkFolder(const FolderItem &folder, const std::function<void(const FoundFile &file)> &found,
                const std::function<void(const FolderItem &folder, int error)> &unreachable)
{
    if (!folder.isNull())
        Walk(found, unreachable).run(folder);
}

} // namespace Extensions
