// The hidden temporary files that a save or a copy writes beside its target
// before the whole takes the target's name. Each is locked (flock) for as long
// as its writer holds it, so that one left behind by a writer that died (a
// crash, SIGKILL) can be told from one that another process still writes.
#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

#include "framework/filedescriptor.h"

class TemporaryFile
{
public:
    // A new file beside `file` under a name of the program's own pattern,
    // made with `mode` narrowed by the umask; valid() is false when none
    // could be made.
    TemporaryFile(const std::filesystem::path &file, mode_t mode);
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool valid() const { return m_file.valid(); }
    const std::string &path() const { return m_path; }
    // The descriptor to write through.
    int get() const { return m_file.get(); }
    // Closes the descriptor written through and tells whether everything
    // written reached the file. The lock stays until the object goes, after
    // the caller has renamed or removed the file.
    bool close() { return m_file.close(); }
    // A descriptor of the same file that stays open past close(), until the
    // object goes: the file placed under its final name can still be synced.
    int held() const { return m_lock.get(); }

    // Removes from `folder` the temporary files whose writer has gone: regular
    // files of the pattern whose lock can be taken; when `file` names a file
    // there, only those of that file. Nothing else is touched.
    static void removeLeftovers(const std::filesystem::path &folder, const std::filesystem::path &file = {});

private:
    std::string m_path;
    FileDescriptor m_file;
    FileDescriptor m_lock; // the same open file, so the lock outlives close()
};
