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
    // Removed, and another profile of its size copied to its name keeping
    // the file's times (cp -a): on ext4 it takes the freed inode number, so
    // only the birth time differs. False where the number does not come back.
    CopiedOver,
    // Another profile of its size and times, born in the same clock tick
    // (copied in with it), renamed over it: only the inode number differs.
    // Needs prepareBehindTheProgram.
    ReplacedByTwin,
    Replaced,            // another profile renamed over it
    ReplacedByNoProfile, // a file that is no profile renamed over it
    Deleted,
    Read,                // opened and read through, nothing changed
    ModeChanged,         // made read-only (chmod), bytes as they were
};

// The camera model a rewritten or replacing profile holds.
inline constexpr char OutsideModel[] = "Newer camera model";

// What a change needs before the program reads the file: for
// ReplacedByTwin, its twin beside it, both written again until they bear one
// birth time. False when that could not be had.
bool prepareBehindTheProgram(const std::filesystem::path &path, OutsideChange change);
bool prepareBehindTheProgram(const QString &path, OutsideChange change);

// False when the change could not be made as described.
bool changeBehindTheProgram(const std::filesystem::path &path, OutsideChange change);
bool changeBehindTheProgram(const QString &path, OutsideChange change);
