/*
 * Reads an item's status through statx, asking for the basic fields and the birth time. Where
 * statx answers EPERM or ENOSYS, the status comes from fstatat instead and is copied into a statx
 * whose mask holds only STATX_BASIC_STATS, so no birth time appears.
 */
#include "framework/filestatus.h"

#include <cerrno>
#include <cstdint>

#include <sys/sysmacros.h>

namespace {

statx_timestamp timestampOf(const timespec &time)
{
    // tv_nsec stays below one billion, so it fits in 32 bits; the third field is left at 0.
    return { time.tv_sec, uint32_t(time.tv_nsec), 0 };
}

std::optional<struct statx> statusFromStat(int folder, const char *path, int flags)
{
    struct stat info {};
    if (::fstatat(folder, path, &info, flags) != 0)
        return std::nullopt;
    struct statx status {};
    status.stx_mask = STATX_BASIC_STATS;
    status.stx_blksize = uint32_t(info.st_blksize);
    status.stx_nlink = uint32_t(info.st_nlink);
    status.stx_uid = info.st_uid;
    status.stx_gid = info.st_gid;
    status.stx_mode = uint16_t(info.st_mode);
    status.stx_ino = info.st_ino;
    status.stx_size = uint64_t(info.st_size);
    status.stx_blocks = uint64_t(info.st_blocks);
    status.stx_atime = timestampOf(info.st_atim);
    status.stx_mtime = timestampOf(info.st_mtim);
    status.stx_ctime = timestampOf(info.st_ctim);
    status.stx_rdev_major = major(info.st_rdev);
    status.stx_rdev_minor = minor(info.st_rdev);
    status.stx_dev_major = major(info.st_dev);
    status.stx_dev_minor = minor(info.st_dev);
    return status;
}

} // namespace

std::optional<struct statx> fileStatusAt(int folder, const char *path, int flags)
{
    struct statx status {};
    if (::statx(folder, path, flags, STATX_BASIC_STATS | STATX_BTIME, &status) == 0)
        return status;
    // Any other error, such as a missing item, answers none without the fstatat fallback.
    if (errno == EPERM || errno == ENOSYS)
        return statusFromStat(folder, path, flags);
    return std::nullopt;
}
