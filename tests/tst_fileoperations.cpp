// File operations under hostile conditions: names that are no single name,
// special files where a profile is expected, the order in which a move
// across file systems makes its copy last before it removes the source, and
// a copy that dies midway.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/fileoperations.h"
#include "framework/folderitem.h"
#include "secondfilesystem.h"
#include "testutil.h"

namespace {

// The fsync and unlink calls the process makes while a trace is on, each with
// the path it concerns, in their order.
struct CallTrace
{
    std::mutex lock;
    bool on = false;
    std::vector<std::string> calls;

    void record(const std::string &call)
    {
        const std::lock_guard guard(lock);
        if (on)
            calls.push_back(call);
    }
};

CallTrace &callTrace()
{
    static CallTrace trace;
    return trace;
}

std::string pathOfDescriptor(int fd)
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).native();
}

template<typename Function>
Function *nextDefinition(const char *name)
{
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Seen by the file operations linked into this test in place of the C library's own.
extern "C" int fsync(int fd)
{
    static auto *const next = nextDefinition<int(int)>("fsync");
    callTrace().record("fsync " + pathOfDescriptor(fd));
    return next(fd);
}

extern "C" int unlink(const char *path) noexcept
{
    static auto *const next = nextDefinition<int(const char *)>("unlink");
    callTrace().record(std::string("unlink ") + path);
    return next(path);
}

namespace {

enum class Special { Fifo, SymbolicLink, LinkToFifo };

// `path` made as `kind`; a link leads to `linkTarget`, a link to a FIFO to
// a FIFO made beside it.
bool makeSpecial(const QString &path, Special kind, const QString &linkTarget)
{
    const QByteArray file = QFile::encodeName(path);
    if (kind == Special::Fifo)
        return ::mkfifo(file.constData(), 0644) == 0;
    if (kind == Special::SymbolicLink)
        return ::symlink(QFile::encodeName(linkTarget).constData(), file.constData()) == 0;
    const QByteArray fifo = file + ".fifo";
    return ::mkfifo(fifo.constData(), 0644) == 0 && ::symlink(fifo.constData(), file.constData()) == 0;
}

// Runs `operation` on a thread of its own. When it is still blocked after a
// while (in the open of a FIFO), opening the FIFO's writing end lets it go, so
// the test ends either way; nothing then stands for the blocked answer.
std::optional<bool> answerWithoutBlocking(const std::function<bool()> &operation, const QString &fifo)
{
    std::promise<bool> answered;
    std::future<bool> answer = answered.get_future();
    std::thread worker([&] { answered.set_value(operation()); });
    const bool ready = answer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!ready) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    worker.join();
    return ready ? std::optional(answer.get()) : std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(Special)

class FileOperationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setNameRefusesWhatIsNoSingleName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("NUL inside") << QStringLiteral("abc") + QChar(0) + QStringLiteral("def.dcp");
        QTest::newRow("NUL at the end") << QStringLiteral("abc.dcp") + QChar(0);
        QTest::newRow("slash") << QStringLiteral("a/b.dcp");
        QTest::newRow("parent folder") << QStringLiteral("..");
    }

    void setNameRefusesWhatIsNoSingleName()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.dcp"));
        writeFile(path, "profile");
        FolderItem item = FolderItem::fromQString(path);

        QVERIFY(!item.setName(name));
        QCOMPARE(item, FolderItem::fromQString(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList { QStringLiteral("p.dcp") });
        QCOMPARE(fileContents(path), QByteArray("profile"));
    }

    void copiesAndMovesOnlyRegularFiles_data()
    {
        QTest::addColumn<Special>("kind");
        QTest::addColumn<bool>("acrossFileSystems"); // a move, else a copy
        QTest::addColumn<bool>("copied");

        QTest::newRow("copy of a FIFO") << Special::Fifo << false << false;
        QTest::newRow("move of a FIFO across file systems") << Special::Fifo << true << false;
        QTest::newRow("copy of a link to a FIFO") << Special::LinkToFifo << false << false;
        QTest::newRow("copy of a symbolic link") << Special::SymbolicLink << false << true;
        QTest::newRow("move of a symbolic link across file systems") << Special::SymbolicLink << true << false;
    }

    // A FIFO named like a profile in a dropped folder must not freeze the
    // window. A copy takes a link for the file it leads to; a move across
    // file systems refuses the link, which would arrive as a file.
    void copiesAndMovesOnlyRegularFiles()
    {
        QFETCH(Special, kind);
        QFETCH(bool, acrossFileSystems);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        const SecondFileSystem other(dir.path());
        if (acrossFileSystems && !other.isValid())
            QSKIP("no second file system to move to");
        const QString linked = dir.filePath(QStringLiteral("linked.dcp"));
        writeFile(linked, "profile");
        const QString source = dir.filePath(QStringLiteral("special.dcp"));
        QVERIFY(makeSpecial(source, kind, linked));
        const FolderItem from = FolderItem::fromQString(source);
        const FolderItem to = FolderItem::fromQString(
            (acrossFileSystems ? other.path() : dir.path()) + QStringLiteral("/copy.dcp"));

        int error = 0; // errno belongs to the thread that does the work
        const std::optional<bool> answer = answerWithoutBlocking(
            [&] {
                const bool done = acrossFileSystems ? from.MoveFileTo(to) : from.CopyFileTo(to);
                error = errno;
                return done;
            },
            source);

        QVERIFY2(answer.has_value(), "blocked on the special file");
        QCOMPARE(*answer, copied);
        QCOMPARE(to.Exists(), copied);
        if (copied) {
            QVERIFY(!QFileInfo(to.NativePath()).isSymLink());
            QCOMPARE(fileContents(to.NativePath()), QByteArray("profile"));
        } else {
            QCOMPARE(error, ENOTSUP);
        }
        QVERIFY(from.Exists());
        QCOMPARE(QFileInfo(source).isSymLink(), kind != Special::Fifo);
        QCOMPARE(fileContents(linked), QByteArray("profile"));
    }

    // Until its folder reached the disk, the copy's name may still be lost in
    // a crash: only then may the source go.
    void moveAcrossFileSystemsMakesTheCopyLastBeforeRemovingTheSource()
    {
        QTemporaryDir dir;
        const SecondFileSystem other(dir.path());
        if (!other.isValid())
            QSKIP("no second file system to move to");
        const std::string here = std::filesystem::canonical(QFile::encodeName(dir.path()).toStdString());
        const std::string there = std::filesystem::canonical(QFile::encodeName(other.path()).toStdString());
        writeFile(QString::fromStdString(here + "/p.dcp"), "profile");

        callTrace().on = true;
        const bool moved = FolderItem(here + "/p.dcp").MoveFileTo(FolderItem(there + "/p.dcp"));
        callTrace().on = false;

        QVERIFY(moved);
        QCOMPARE(fileContents(QString::fromStdString(there + "/p.dcp")), QByteArray("profile"));
        const std::vector<std::string> &calls = callTrace().calls;
        const auto position = [&calls](const std::string &call) {
            return std::find(calls.begin(), calls.end(), call) - calls.begin();
        };
        const auto removal = position("unlink " + here + "/p.dcp");
        QVERIFY(removal < qsizetype(calls.size()));
        // The copy's bytes are synced under the temporary name it has until whole.
        const auto copySynced = std::find_if(calls.begin(), calls.end(), [&there](const std::string &call) {
                                    return call.starts_with("fsync " + there + "/");
                                })
            - calls.begin();
        QVERIFY2(copySynced < removal, "the copy's bytes reach the disk first");
        QVERIFY2(position("fsync " + there) < removal, "the copy's name reaches the disk first");
    }

    // The process ends in the middle of a copy (here killed by the file-size
    // limit, as a crash or a power cut would end it): the copy's name must
    // show a whole file or none, never the part written so far.
    void copyCutShortByTheProcessEndingLeavesNothingUnderItsName()
    {
        QTemporaryDir dir;
        const std::filesystem::path here = QFile::encodeName(dir.path()).toStdString();
        writeFile(here / "p.dcp", QByteArray(256 * 1024, 'p'));

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit { 64 * 1024, 64 * 1024 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            FileOperations::copyNoReplace(here / "p.dcp", here / "copy.dcp");
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, "the copy died midway");

        struct stat info {};
        QVERIFY2(::lstat((here / "copy.dcp").c_str(), &info) != 0, "no partial copy under the name");
        QCOMPARE(fileContents(dir.filePath(QStringLiteral("p.dcp"))), QByteArray(256 * 1024, 'p'));
    }
};

QTEST_GUILESS_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
