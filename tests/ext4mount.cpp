#include "ext4mount.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>

#include "framework/filedescriptor.h"
#include "privatemountnamespace.h"

namespace {

// Room for a few small profiles, the journal and the inode tables.
constexpr off_t imageSize = 8 * 1024 * 1024;

QString mkfsProgram()
{
    const QString name = QStringLiteral("mkfs.ext4");
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, { "/usr/sbin", "/sbin" }) : found;
}

// 256-byte inodes, as on the users' disks: timestamps to the nanosecond and
// a birth time (small file systems may otherwise get 128-byte ones, whose
// timestamps tick in whole seconds).
bool makeFileSystem(const std::filesystem::path &image)
{
    const QString mkfs = mkfsProgram();
    return !mkfs.isEmpty()
        && QProcess::execute(mkfs, { "-q", "-F", "-I", "256", QString::fromStdString(image.native()) }) == 0;
}

// A free loop device bound to `image`, open, its path in `device`; released
// again when its last user (the mount) lets go. -1 when none could be had.
int attachLoopDevice(const std::filesystem::path &image, std::string &device)
{
    const FileDescriptor control(::open("/dev/loop-control", O_RDWR | O_CLOEXEC));
    const FileDescriptor backing(::open(image.c_str(), O_RDWR | O_CLOEXEC));
    if (!control.valid() || !backing.valid())
        return -1;
    // Another process may take the free device first.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int number = ::ioctl(control.get(), LOOP_CTL_GET_FREE);
        if (number < 0)
            return -1;
        device = "/dev/loop" + std::to_string(number);
        const int loop = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        if (loop < 0)
            continue;
        loop_config config {};
        config.fd = unsigned(backing.get());
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (::ioctl(loop, LOOP_CONFIGURE, &config) == 0)
            return loop;
        ::close(loop);
        if (errno != EBUSY)
            return -1;
    }
    return -1;
}

} // namespace

Ext4Mount::Ext4Mount(const std::filesystem::path &folder) : m_folder(folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (::geteuid() != 0 || !inPrivateMountNamespace())
        return;
    std::string image = (std::filesystem::temp_directory_path() / "velmora-ext4-XXXXXX").native();
    const FileDescriptor file(::mkstemp(image.data()));
    if (!file.valid())
        return;
    m_image = image;
    m_mounted = ::ftruncate(file.get(), imageSize) == 0 && makeFileSystem(m_image) && mountImage();
}

Ext4Mount::~Ext4Mount()
{
    if (m_mounted && ::umount2(m_folder.c_str(), 0) != 0)
        ::umount2(m_folder.c_str(), MNT_DETACH);
    if (!m_image.empty())
        ::unlink(m_image.c_str());
}

bool Ext4Mount::mountImage()
{
    std::string device;
    const FileDescriptor loop(attachLoopDevice(m_image, device));
    return loop.valid() && ::mount(device.c_str(), m_folder.c_str(), "ext4", MS_NOSUID | MS_NODEV, nullptr) == 0;
}
