// A folder seen, for the object's lifetime, through an overlay whose upper
// layer is a full tmpfs. Its files are read where they lie, but a rename
// must first copy the file up, for which there is no room: the rename itself
// fails as on a full disk (ENOSPC). Mounting needs root (see TmpfsMount);
// where it is refused, available() is false and the test skips.
#pragma once

#include <filesystem>
#include <memory>

class TmpfsMount;

class FullOverlay
{
public:
    // `folder` must exist; what lies in it stays in place and is seen as before.
    explicit FullOverlay(const std::filesystem::path &folder);
    ~FullOverlay();
    FullOverlay(const FullOverlay &) = delete;
    FullOverlay &operator=(const FullOverlay &) = delete;

    bool available() const { return m_mounted && m_full; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_upperFolder;
    std::unique_ptr<TmpfsMount> m_upper;
    bool m_mounted = false;
    bool m_full = false;
};
