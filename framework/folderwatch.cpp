#include "framework/folderwatch.h"

#include <array>
#include <unordered_map>

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

constexpr uint32_t NameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
    | IN_MOVE_SELF | IN_UNMOUNT | IN_ONLYDIR;

// File systems whose every change passes through this machine's kernel.
bool changedOnlyHere(int fd)
{
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0)
        return false;
    constexpr std::array<unsigned long, 9> Local { EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                                   TMPFS_MAGIC,      RAMFS_MAGIC,     F2FS_SUPER_MAGIC,
                                                   OVERLAYFS_SUPER_MAGIC, 0x2fc12fc1 /* ZFS */,
                                                   0x5346544e /* NTFS3 */ };
    for (unsigned long type : Local) {
        if (static_cast<unsigned long>(info.f_type) == type)
            return true;
    }
    return false;
}

// One change notifier per thread, with a count of changes per watch.
class Notifier
{
public:
    ~Notifier() { stop(); }

    bool open()
    {
        if (m_fd < 0) {
            m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ++m_instance;
        }
        return m_fd >= 0;
    }

    void stop()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_events.clear();
    }

    int fd() const { return m_fd; }
    unsigned instance() const { return m_instance; }

    // Takes in what the kernel has queued; every change made before this
    // call is among it.
    void drain()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW)
                    ++m_lost;
                else
                    ++m_events[event->wd];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    unsigned long events(int watch) const
    {
        const auto found = m_events.find(watch);
        return (found == m_events.end() ? 0 : found->second) + m_lost;
    }

private:
    int m_fd = -1;
    unsigned m_instance = 0;
    unsigned long m_lost = 0;
    std::unordered_map<int, unsigned long> m_events;
};

thread_local Notifier t_notifier;

} // namespace

std::unique_ptr<FolderWatch> FolderWatch::start(int folderFd, const std::string &path)
{
    struct stat info {};
    if (!changedOnlyHere(folderFd) || ::fstat(folderFd, &info) != 0 || !t_notifier.open())
        return nullptr;
    // Through the open descriptor, so that the folder watched is the one read.
    const std::string self = "/proc/self/fd/" + std::to_string(folderFd);
    const int watch = ::inotify_add_watch(t_notifier.fd(), self.c_str(), NameChanges);
    if (watch < 0)
        return nullptr;
    // A folder watched before under another path shares its watch: count
    // from now on.
    t_notifier.drain();
    return std::unique_ptr<FolderWatch>(new FolderWatch(path, watch, t_notifier.events(watch),
                                                        t_notifier.instance(), info.st_dev, info.st_ino));
}

void FolderWatch::stopAll()
{
    t_notifier.stop();
}

FolderWatch::FolderWatch(const std::string &path, int watch, unsigned long events, unsigned instance,
                         dev_t device, ino_t inode)
    : m_path(path), m_watch(watch), m_events(events), m_instance(instance), m_device(device), m_inode(inode)
{
}

bool FolderWatch::unchanged() const
{
    if (t_notifier.fd() < 0 || t_notifier.instance() != m_instance)
        return false;
    t_notifier.drain();
    if (t_notifier.events(m_watch) != m_events)
        return false;
    // A move of a folder above it goes unreported: the path must still lead
    // to the folder watched.
    struct stat info {};
    return ::stat(m_path.c_str(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode;
}
