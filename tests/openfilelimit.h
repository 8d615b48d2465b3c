// While it lives, the process may hold no more than `files` open files, as
// under the common default soft limit of 1,024.
#pragma once

#include <sys/resource.h>

class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t files)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const rlimit lowered { files, m_saved.rlim_max };
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    OpenFileLimit(const OpenFileLimit &) = delete;
    OpenFileLimit &operator=(const OpenFileLimit &) = delete;

private:
    rlimit m_saved {};
};
