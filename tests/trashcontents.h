// The entries of a freedesktop.org trash folder, read back as a file manager
// reads them to list and restore them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDateTime>

struct TrashEntry
{
    std::string name;   // in files/
    QByteArray rawPath; // the Path key as written
    QByteArray path;    // decoded: the original location's bytes
    QDateTime deleted;  // invalid when missing or malformed
};

// One entry per info file; empty when the trash does not exist.
std::vector<TrashEntry> trashEntries(const std::filesystem::path &trash);
