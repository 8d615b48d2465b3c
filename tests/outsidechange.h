// What another program may do to a profile file while the program holds it.
#pragma once

#include <QString>

enum class OutsideChange {
    Touched,             // times set, bytes as they were
    RewrittenInPlace,    // other tags changed, same file
    Replaced,            // another profile renamed over it
    ReplacedByNoProfile, // a file that is no profile renamed over it
    Deleted,
};

// The camera model a rewritten or replacing profile holds.
inline constexpr char OutsideModel[] = "Newer camera model";

bool changeBehindTheProgram(const QString &path, OutsideChange change);
