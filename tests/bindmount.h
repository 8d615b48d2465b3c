// A folder bind-mounted on another folder for the object's lifetime, in the
// test thread's private mount namespace (see TmpfsMount): the same folder
// then shows at two paths. Where mounting is refused, mounted() is false and
// the test skips.
#pragma once

#include <filesystem>

class BindMount
{
public:
    // `at` must be a folder; what lies in it is hidden while mounted.
    BindMount(const std::filesystem::path &folder, const std::filesystem::path &at);
    ~BindMount();
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool mounted() const { return m_mounted; }

private:
    std::filesystem::path m_at;
    bool m_mounted = false;
};
