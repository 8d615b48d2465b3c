// The tests' small mounts stay inside the thread that made them: one that
// hid /proc, or any other folder, from the whole machine would break every
// other process on it. Each case runs in a thread of its own, as a new
// thread has not yet entered a mount namespace.
#include <cerrno>
#include <cstddef>
#include <iterator>
#include <thread>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testutil.h"
#include "tmpfsmount.h"

namespace {

// Makes unshare() fail with EPERM in the calling thread alone, as a
// container's system-call policy may; false where filters are not to be had.
bool refuseUnshareInThisThread()
{
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unshare, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter { static_cast<unsigned short>(std::size(program)), program };
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Whether `folder` is a mount point in the mount namespace that `mountInfo`
// (a /proc mountinfo file) describes.
bool listsMountPoint(const char *mountInfo, const QString &folder)
{
    return fileContents(QString::fromLatin1(mountInfo)).contains(' ' + QFile::encodeName(folder) + ' ');
}

} // namespace

class TestTmpfsMount : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (::geteuid() != 0)
            QSKIP("mounting needs root");
    }

    void aMountIsSeenByItsThreadAlone()
    {
        QTemporaryDir dir;
        bool mounted = false;
        bool seenHere = false;
        bool seenByTheProcess = true;
        std::thread([&] {
            const TmpfsMount mount(QFile::encodeName(dir.path()).toStdString(), 4096);
            mounted = mount.mounted();
            seenHere = listsMountPoint("/proc/thread-self/mountinfo", dir.path());
            seenByTheProcess = listsMountPoint("/proc/self/mountinfo", dir.path()); // the main thread's
        }).join();
        if (!mounted)
            QSKIP("no private mount namespace to be had here");
        QVERIFY(seenHere);
        QVERIFY(!seenByTheProcess);
    }

    void noMountWithoutAPrivateNamespace()
    {
        QTemporaryDir dir;
        bool refused = false;
        bool mounted = true;
        std::thread([&] {
            refused = refuseUnshareInThisThread();
            if (refused)
                mounted = TmpfsMount(QFile::encodeName(dir.path()).toStdString(), 4096).mounted();
        }).join();
        if (!refused)
            QSKIP("system-call filters are not to be had here");
        QVERIFY(!mounted);
        QVERIFY(!listsMountPoint("/proc/self/mountinfo", dir.path()));
    }
};

QTEST_GUILESS_MAIN(TestTmpfsMount)
#include "tst_tmpfsmount.moc"
