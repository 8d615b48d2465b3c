/*
 * Fills a FileIdentity from statx fields, reached by path or by open descriptor through one shared
 * conversion.
 */
#include "framework/fileidentity.h"

#include <sys/sysmacros.h>

#include "framework/filestatus.h"

namespace {

std::optional<FileIdentity> identityFrom(const std::optional<struct statx> &status)
{
    // A status that could not be read yields no identity.
    if (!status)
        return std::nullopt;
    return FileIdentity::of(*status);
}

} // namespace

FileIdentity FileIdentity::of(const struct statx &status)
{
    // The device's major and minor numbers combine into one number, as stat's st_dev would hold
    // it.
    return { uint64_t(makedev(status.stx_dev_major, status.stx_dev_minor)),
             status.stx_ino,
             status.stx_size,
             status.stx_mtime.tv_sec,
             status.stx_mtime.tv_nsec,
             status.stx_ctime.tv_sec,
             status.stx_ctime.tv_nsec };
}

std::optional<FileIdentity> identityAt(const char *path)
{
    return identityFrom(fileStatus(path));
}

std::optional<FileIdentity> identityOf(int fd)
{
    return identityFrom(fileStatusOf(fd));
}
