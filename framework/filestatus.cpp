#include "framework/filestatus.h"

std::optional<struct statx> fileStatus(const char *path)
{
    struct statx status {};
    if (::statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    return status;
}
