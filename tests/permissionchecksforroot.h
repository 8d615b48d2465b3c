// Write permission checks apply to root too while this lives, so a read-only
// folder refuses writes in a test run as root; with Checks::ReadsToo, read
// checks too, so an unreadable folder refuses to be listed. Only the calling
// thread is affected.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PermissionChecksForRoot
{
public:
    enum class Checks { Writes, ReadsToo };

    explicit PermissionChecksForRoot(Checks checks = Checks::Writes)
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = { m_saved[0], m_saved[1] };
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        if (checks == Checks::ReadsToo)
            lowered[0].effective &= ~(1u << CAP_DAC_READ_SEARCH);
        m_active = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~PermissionChecksForRoot()
    {
        if (m_active)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionChecksForRoot(const PermissionChecksForRoot &) = delete;
    PermissionChecksForRoot &operator=(const PermissionChecksForRoot &) = delete;

    // Whether permissions are now checked: always for anyone but root.
    bool active() const { return m_active || ::geteuid() != 0; }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_active = false;
};
