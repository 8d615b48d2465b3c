// While it lives, writes past `bytes` fail as on a full file system. The
// signal such a write raises must already be ignored, as the program's
// start-up does (IgnoreFileSizeSignal); this helper does not hide its absence.
#pragma once

#include <csignal>
#include <optional>

#include <QtGlobal>

#include "resourcelimit.h"

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_IGN)
            qFatal("SIGXFSZ would end the process: call IgnoreFileSizeSignal() as the program's start-up does");
        m_limit.emplace(RLIMIT_FSIZE, bytes);
    }

private:
    std::optional<ResourceLimit> m_limit;
};
