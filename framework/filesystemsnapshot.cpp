#include "framework/filesystemsnapshot.h"

#include "framework/childlisting.h"

namespace {

thread_local int t_depth = 0;
thread_local unsigned t_generation = 0;

} // namespace

FileSystemSnapshot::FileSystemSnapshot()
{
    if (t_depth++ == 0)
        ++t_generation;
}

FileSystemSnapshot::~FileSystemSnapshot()
{
    if (--t_depth == 0)
        ChildListing::forgetAll();
}

unsigned FileSystemSnapshot::current()
{
    return t_depth > 0 ? t_generation : 0;
}
