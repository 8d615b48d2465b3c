// What another program may do to a profile file while the program holds it.
#pragma once

#include <filesystem>

#include <QString>

enum class OutsideChange {
    Touched,             // times set, bytes as they were
    RewrittenInPlace,    // other tags changed, same file
    // Removed, and another profile copied to its name, which ext4 gives the
    // freed inode number at once: made here by writing the other profile
    // through the file's own inode, so device and inode stay as they were.
    InodeReused,               // the other profile smaller than the file
    InodeReusedSameSize,       // of the file's size, modified 1 ns after it
    InodeReusedSameSizeSecond, // of the file's size, modified 1 s after it
    RewrittenTimesKept,        // another profile of another size written into it, its times put back
    // Another profile of its size written over its bytes (dd conv=notrunc),
    // its modification time put back (rsync --inplace -a): only the
    // status-change time differs.
    RewrittenSameSizeTimesKept,
    // Removed, and another profile of its size copied to its name keeping
    // the file's times (cp -a): on ext4 it takes the freed inode number.
    // False where the number does not come back.
    CopiedOver,
    ReplacedByTwin,      // another profile of its size and times renamed over it
    Replaced,            // another profile renamed over it
    ReplacedByNoProfile, // a file that is no profile renamed over it
    Deleted,
    Read,                // opened and read through, nothing changed
    ModeChanged,         // made read-only (chmod), bytes as they were
    AttributeSet,        // an extended attribute set, bytes as they were
};

// The camera model a rewritten or replacing profile holds.
inline constexpr char OutsideModel[] = "Newer camera model";

// False when the change could not be made as described. Every change but
// Read is made past the clock tick of the file's last change, so that it
// moves the status-change time also where timestamps tick coarsely.
bool changeBehindTheProgram(const std::filesystem::path &path, OutsideChange change);
bool changeBehindTheProgram(const QString &path, OutsideChange change);

// Waits until a change made now to the file at `path` gets a later
// status-change time than its last change had; false when it could not tell.
bool waitPastTheChangeTick(const std::filesystem::path &path);
