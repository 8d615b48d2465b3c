// An ext4 file system of its own, made in an image file and mounted by a
// loop device on a folder for the object's lifetime: there a removed file's
// inode number goes to the next file made at once, as on the users' disks.
// Needs root, a mount namespace of the test thread's own (see TmpfsMount),
// a free loop device and mkfs.ext4; where any is missing, mounted() is false
// and the test skips.
#pragma once

#include <filesystem>

class Ext4Mount
{
public:
    // Creates `folder` when missing; anything already in it is hidden while mounted.
    explicit Ext4Mount(const std::filesystem::path &folder);
    ~Ext4Mount();
    Ext4Mount(const Ext4Mount &) = delete;
    Ext4Mount &operator=(const Ext4Mount &) = delete;

    bool mounted() const { return m_mounted; }

private:
    bool mountImage();

    std::filesystem::path m_folder;
    std::filesystem::path m_image;
    bool m_mounted = false;
};
