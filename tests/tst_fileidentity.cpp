// What tells a file from every other and from itself changed, and the status
// reader it is taken through, also where statx is refused.
#include <cerrno>
#include <cstddef>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/filedescriptor.h"
#include "framework/fileidentity.h"
#include "framework/filestatus.h"
#include "testutil.h"

namespace {

// Makes statx answer EPERM in the calling thread, as older container
// sandboxes do; every other call goes through.
bool refuseStatxInThisThread()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_statx, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program { sizeof filter / sizeof filter[0], filter };
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace

class TestFileIdentity : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldTells();
    void statxRefused();
};

// Each field that tells makes two statuses differ: two files (device and
// inode), or one file changed. The access time (moved by reading) and the
// birth time (the change time moves with every change anyway) do not.
void TestFileIdentity::everyFieldTells()
{
    struct Case
    {
        const char *field;
        std::function<void(struct statx &)> change;
        bool tells;
        bool sameFile;
    };
    const Case cases[] = {
        { "device major", [](struct statx &s) { ++s.stx_dev_major; }, true, false },
        { "device minor", [](struct statx &s) { ++s.stx_dev_minor; }, true, false },
        { "inode", [](struct statx &s) { ++s.stx_ino; }, true, false },
        { "inode above 32 bits", [](struct statx &s) { s.stx_ino += uint64_t(1) << 32; }, true, false },
        { "size", [](struct statx &s) { ++s.stx_size; }, true, true },
        { "modification second", [](struct statx &s) { ++s.stx_mtime.tv_sec; }, true, true },
        { "modification nanosecond", [](struct statx &s) { ++s.stx_mtime.tv_nsec; }, true, true },
        { "change second", [](struct statx &s) { ++s.stx_ctime.tv_sec; }, true, true },
        { "change nanosecond", [](struct statx &s) { ++s.stx_ctime.tv_nsec; }, true, true },
        { "access time", [](struct statx &s) { ++s.stx_atime.tv_sec; }, false, true },
        { "birth time", [](struct statx &s) { ++s.stx_btime.tv_nsec; }, false, true },
    };
    struct statx base {};
    base.stx_dev_major = 8;
    base.stx_dev_minor = 1;
    base.stx_ino = 4242;
    base.stx_size = 396;
    base.stx_mtime = { 1700000000, 123456789, 0 };
    base.stx_ctime = { 1700000001, 987654321, 0 };
    for (const Case &each : cases) {
        struct statx other = base;
        each.change(other);
        QVERIFY2((FileIdentity::of(base) != FileIdentity::of(other)) == each.tells, each.field);
        QVERIFY2(FileIdentity::of(base).sameFile(FileIdentity::of(other)) == each.sameFile, each.field);
    }
}

// Refused statx is not "nothing there": the status comes from fstatat, and
// the identity is the one statx gives.
void TestFileIdentity::statxRefused()
{
    const QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("p.dcp")));
    writeFile(path.toStdString(), QByteArray(396, 'p'));
    const std::optional<FileIdentity> expected = identityAt(path.constData());
    QVERIFY(expected);

    bool refused = false;
    std::optional<FileIdentity> atPath;
    std::optional<FileIdentity> ofDescriptor;
    std::optional<struct statx> status;
    std::optional<struct statx> missing;
    std::thread([&] {
        refused = refuseStatxInThisThread();
        atPath = identityAt(path.constData());
        const FileDescriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC));
        ofDescriptor = identityOf(file.get());
        status = fileStatus(path.constData());
        missing = fileStatus((path + ".gone").constData());
    }).join();

    QVERIFY(refused);
    QVERIFY(atPath == expected);
    QVERIFY(ofDescriptor == expected);
    QVERIFY(status);
    QVERIFY(S_ISREG(status->stx_mode));
    QVERIFY(!(status->stx_mask & STATX_BTIME));
    QVERIFY(!missing);
}

QTEST_GUILESS_MAIN(TestFileIdentity)
#include "tst_fileidentity.moc"
