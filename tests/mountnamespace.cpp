/*
 * Unshares the calling thread's mount namespace once, then marks every mount below / private,
 * recursively.
 */
#include "mountnamespace.h"

#include <sched.h>
#include <sys/mount.h>

bool inPrivateMountNamespace()
{
    thread_local const bool entered =
        ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}
