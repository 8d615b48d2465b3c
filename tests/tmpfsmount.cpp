/*
 * Creates the folder and mounts a size-limited file system on it, but only when running as root
 * inside a private mount namespace. The destructor unmounts, and falls back to a lazy detach when
 * the plain unmount fails. fill() appends to a file under ".filler" until the file system reports
 * no space, and unfill() deletes that subfolder.
 */
#include "tmpfsmount.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "privatemountnamespace.h"

TmpfsMount::TmpfsMount(const std::filesystem::path &folder, long long bytes, const char *fileSystem)
    : m_folder(folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Without root or a private namespace the folder still exists, but m_mounted stays false.
    if (::geteuid() != 0 || !inPrivateMountNamespace())
        return;
    // The size option caps the file system at `bytes`. Mode 0755 gives the folder's root its
    // permissions.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    m_mounted = ::mount("velmora-test", folder.c_str(), fileSystem, MS_NOSUID | MS_NODEV,
                        options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount()
{
    if (m_mounted && ::umount2(m_folder.c_str(), 0) != 0)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

std::filesystem::path TmpfsMount::fillerFolder() const
{
    return m_folder / ".filler";
}

bool TmpfsMount::fill() const
{
    const std::filesystem::path hidden = fillerFolder();
    std::error_code error;
    std::filesystem::create_directory(hidden, error);
    const FileDescriptor file(::open((hidden / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!file.valid())
        return false;
    // Large blocks first, then single bytes for the last partly used page.
    const std::vector<char> block(64 * 1024, 'f');
    // 64 KiB writes stop once less than a block is free, and single-byte writes then take the
    // rest. Each round has to end with ENOSPC; any other error counts as a failure.
    for (size_t size : { block.size(), size_t(1) }) {
        while (::write(file.get(), block.data(), size) > 0) {
        }
        if (errno != ENOSPC)
            return false;
    }
    return true;
}

void TmpfsMount::unfill() const
{
    std::error_code error;
    std::filesystem::remove_all(fillerFolder(), error);
}
