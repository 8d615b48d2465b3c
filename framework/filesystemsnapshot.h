// While a FileSystemSnapshot lives, folder items read the file system once:
// a folder's listing, and whether a child exists, whether it is a folder and
// when it was made, are read at first use and then answered from memory
// until the outermost snapshot ends. A list rebuilt from thousands of items
// so sees them all as they were at one moment, at one read each. A later
// snapshot takes a folder's listing again as long as the folder is watched
// and no name in it has changed. Outside a snapshot every call reads afresh.
// Changes the program makes through folder items show at once, in a
// snapshot too.
#pragma once

class FileSystemSnapshot
{
public:
    FileSystemSnapshot();
    ~FileSystemSnapshot();
    FileSystemSnapshot(const FileSystemSnapshot &) = delete;
    FileSystemSnapshot &operator=(const FileSystemSnapshot &) = delete;

    // The snapshot in force on this thread; 0 when there is none.
    static unsigned current();
};
