// While it lives, the process's soft limit on a resource (RLIMIT_*) is
// lowered to `value`; the hard limit stays.
#pragma once

#include <sys/resource.h>

class ResourceLimit
{
public:
    ResourceLimit(int resource, rlim_t value) : m_resource(resource)
    {
        ::getrlimit(m_resource, &m_saved);
        const rlimit lowered { value, m_saved.rlim_max };
        ::setrlimit(m_resource, &lowered);
    }
    ~ResourceLimit() { ::setrlimit(m_resource, &m_saved); }
    ResourceLimit(const ResourceLimit &) = delete;
    ResourceLimit &operator=(const ResourceLimit &) = delete;

private:
    int m_resource;
    rlimit m_saved {};
};
