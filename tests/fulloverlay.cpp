#include "fulloverlay.h"

#include <string>

#include <sys/mount.h>

#include "tmpfsmount.h"

namespace {

// Room for the overlay's own work folders, then filled.
constexpr long long upperSize = 256 * 1024;

} // namespace

FullOverlay::FullOverlay(const std::filesystem::path &folder)
    : m_folder(folder)
    , m_upperFolder(folder.parent_path() / ("." + folder.filename().native() + ".upper"))
    , m_upper(std::make_unique<TmpfsMount>(m_upperFolder, upperSize))
{
    // Only where the tmpfs mounted: the overlay then goes into the same
    // private mount namespace, never the machine's.
    if (!m_upper->mounted())
        return;
    std::error_code error;
    std::filesystem::create_directory(m_upperFolder / "upper", error);
    std::filesystem::create_directory(m_upperFolder / "work", error);
    // The folder is its own lower layer: the overlay covers it where it lies.
    const std::string options = "lowerdir=" + folder.native() + ",upperdir=" + (m_upperFolder / "upper").native()
        + ",workdir=" + (m_upperFolder / "work").native();
    m_mounted = ::mount("velmora-test", folder.c_str(), "overlay", 0, options.c_str()) == 0;
    m_full = m_mounted && m_upper->fill();
}

FullOverlay::~FullOverlay()
{
    if (m_mounted && ::umount2(m_folder.c_str(), 0) != 0)
        ::umount2(m_folder.c_str(), MNT_DETACH);
    m_upper.reset();
    std::error_code error;
    std::filesystem::remove(m_upperFolder, error);
}
