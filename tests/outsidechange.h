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
    InodeReused,         // the other profile smaller than the file
    InodeReusedSameSize, // of the file's size, modified 1 ns after it
    Replaced,            // another profile renamed over it
    ReplacedByNoProfile, // a file that is no profile renamed over it
    Deleted,
};

// The camera model a rewritten or replacing profile holds.
inline constexpr char OutsideModel[] = "Newer camera model";

// False when the change could not be made as described.
bool changeBehindTheProgram(const std::filesystem::path &path, OutsideChange change);
bool changeBehindTheProgram(const QString &path, OutsideChange change);
