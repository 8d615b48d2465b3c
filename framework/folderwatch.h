// Tells whether a folder's list of names may have changed since it was
// read, so that a listing can be kept from one snapshot to the next instead
// of reading thousands of names again. Built on the kernel's change
// notification, which reports every change made through this machine; a
// folder whose changes can come from elsewhere (a network or user-space file
// system) is never watched, and its listing is read afresh each time.
#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

class FolderWatch
{
public:
    // Watches the folder open as `folderFd` (the one about to be listed), which
    // was opened as `path`; nullptr when it cannot be watched reliably.
    static std::unique_ptr<FolderWatch> start(int folderFd, const std::string &path);
    // Ends every watch of this thread: the program changed the file system
    // itself, or too many folders are kept.
    static void stopAll();

    // True when no name was added to, removed from or renamed in the folder
    // since start(), and its path still names the same folder.
    bool unchanged() const;

private:
    FolderWatch(const std::string &path, int watch, unsigned long events, unsigned instance, dev_t device,
                ino_t inode);

    std::string m_path;
    int m_watch;
    unsigned long m_events; // the watch's count of changes when it started
    unsigned m_instance;    // the notifier it was made with
    dev_t m_device;
    ino_t m_inode;
};
