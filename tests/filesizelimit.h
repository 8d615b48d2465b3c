// While it lives, writes past `bytes` fail as on a full file system. The
// signal such a write raises must already be ignored, as the program's
// start-up does (IgnoreFileSizeSignal); this helper does not hide its absence.
#pragma once

#include <csignal>

#include <sys/resource.h>

#include <QtGlobal>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_IGN)
            qFatal("SIGXFSZ would end the process: call IgnoreFileSizeSignal() as the program's start-up does");
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        const rlimit lowered { bytes, m_saved.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved {};
};
