// A small tmpfs mounted on a folder for the object's lifetime: puts the folder
// on a file system of its own, or gives a test a file system it can fill.
// Mounting needs root and a mount namespace of the test thread's own, so that
// no other process sees the mount and even a test that dies leaves none
// behind; where either is refused, mounted() is false and the test skips.
#pragma once

#include <filesystem>

class TmpfsMount
{
public:
    // Creates `folder` when missing; anything already in it is hidden while mounted.
    // `fileSystem` "ramfs" gives coarsely ticking timestamps but no size limit.
    TmpfsMount(const std::filesystem::path &folder, long long bytes, const char *fileSystem = "tmpfs");
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool mounted() const { return m_mounted; }
    // Tmpfs only. Takes every free byte with a file in the hidden subfolder ".filler", so
    // that the next write of file data fails as on a full disk. Creating,
    // renaming and removing files still work.
    bool fill() const;
    // Gives the bytes that fill() took back.
    void unfill() const;

private:
    std::filesystem::path fillerFolder() const;

    std::filesystem::path m_folder;
    bool m_mounted = false;
};
