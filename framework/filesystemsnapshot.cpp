/*
 * Counts nested snapshots for each thread. Only the outermost one starts a new generation, which
 * current() answers while any snapshot is alive.
 */
#include "framework/filesystemsnapshot.h"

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
    --t_depth;
}

unsigned FileSystemSnapshot::current()
{
    return t_depth > 0 ? t_generation : 0;
}
