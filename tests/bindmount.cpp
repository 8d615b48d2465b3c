/*
 * Bind-mounts a folder for the object's lifetime, but only when running as root in a private mount
 * namespace; on teardown, a lazy detach is the fallback when a plain unmount fails.
 */
#include "bindmount.h"

#include <sys/mount.h>
#include <unistd.h>

#include "privatemountnamespace.h"

BindMount::BindMount(const std::filesystem::path &folder, const std::filesystem::path &at) : m_at(at)
{
    if (::geteuid() != 0 || !inPrivateMountNamespace())
        return;
    m_mounted = ::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

BindMount::~BindMount()
{
    if (m_mounted && ::umount2(m_at.c_str(), 0) != 0)
        ::umount2(m_at.c_str(), MNT_DETACH);
}
