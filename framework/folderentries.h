// Reading the names in an open folder, with the types its listing gives.
#pragma once

#include <string>
#include <vector>

struct FolderEntry
{
    std::string name;
    unsigned char type; // DT_* of the listing
};

// Reads the folder open as `folder`, which stays open, into `entries`: every
// entry but "." and "..", in byte order of their names. False, with errno
// saying why, when the reading failed; `entries` then holds what it read.
bool readFolderEntries(int folder, std::vector<FolderEntry> &entries);
