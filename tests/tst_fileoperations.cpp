// File operations under hostile conditions: names that are no single name,
// special files where a profile or a file the program reads is expected, the
// order in which a move across file systems makes its copy last before it
// removes the source, a copy that does not read back as its source, a copy
// where files without a name are refused or /proc names other files, a copy
// into a folder it may write but not read, a copy that dies midway, reads
// that are interrupted or fail midway, the temporary files that writes which
// died leave behind, and files too large to be read.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <cstdarg>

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

#include "fifounblocker.h"
#include "framework/filenode.h"
#include "framework/fileoperations.h"
#include "framework/folderitem.h"
#include "framework/temporaryfile.h"
#include "permissionchecksforroot.h"
#include "secondfilesystem.h"
#include "testutil.h"
#include "tmpfsmount.h"

namespace {

// The fsync, syncfs, unlink and read calls the process makes while a trace is on,
// each with the path it concerns, in their order.
struct CallTrace
{
    std::mutex lock;
    bool on = false;
    std::vector<std::string> calls;

    bool tracing()
    {
        const std::lock_guard guard(lock);
        return on;
    }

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

// While set, a file synced in this folder has its first byte changed right
// before it reaches the disk, as a failing device or driver would change it.
std::string &corruptedFolder()
{
    static std::string folder;
    return folder;
}

void corruptIfInCorruptedFolder(int fd, const std::string &path)
{
    const std::string &folder = corruptedFolder();
    if (!folder.empty() && path.starts_with(folder + "/"))
        QVERIFY(::pwrite(fd, "#", 1, 0) == 1);
}

std::string pathOfDescriptor(int fd)
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).native();
}

// While `error` is set, each read of `file` but the first meets it: EINTR
// interrupts the call once, and the call made again goes through; any other
// error fails every such read.
struct ReadFault
{
    std::string file;
    int error = 0;
    int reads = 0;

    bool strikes(int fd)
    {
        if (error == 0 || pathOfDescriptor(fd) != file)
            return false;
        ++reads;
        return reads > 1 && (error != EINTR || reads % 2 == 0);
    }
};

ReadFault &readFault()
{
    static ReadFault fault;
    return fault;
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
    const std::string path = pathOfDescriptor(fd);
    callTrace().record("fsync " + path);
    corruptIfInCorruptedFolder(fd, path);
    return next(fd);
}

extern "C" int syncfs(int fd) noexcept
{
    static auto *const next = nextDefinition<int(int)>("syncfs");
    callTrace().record("syncfs " + pathOfDescriptor(fd));
    return next(fd);
}

extern "C" int unlink(const char *path) noexcept
{
    static auto *const next = nextDefinition<int(const char *)>("unlink");
    callTrace().record(std::string("unlink ") + path);
    return next(path);
}

// While not 0, opening a file without a name (O_TMPFILE) fails with this
// errno, as where the file system or the kernel has no such files.
int &unnamedFilesRefusal()
{
    static int refusal = 0;
    return refusal;
}

extern "C" int open(const char *path, int flags, ...)
{
    static auto *const next = nextDefinition<int(const char *, int, ...)>("open");
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    mode_t mode = 0;
    if (unnamed || (flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (unnamed && unnamedFilesRefusal() != 0) {
        errno = unnamedFilesRefusal();
        return -1;
    }
    return next(path, flags, mode);
}

extern "C" ssize_t read(int fd, void *buffer, size_t size)
{
    static auto *const next = nextDefinition<ssize_t(int, void *, size_t)>("read");
    if (callTrace().tracing())
        callTrace().record("read " + pathOfDescriptor(fd));
    if (readFault().strikes(fd)) {
        errno = readFault().error;
        return -1;
    }
    return next(fd, buffer, size);
}

namespace {

enum class Special { Fifo, SymbolicLink, LinkToFifo, DanglingLink, LinkLoop, Folder };

// The /proc a copy sees: the real one, none (an empty file system in its
// place), or one whose /proc/self/fd entries all lead to another file.
enum class Proc { Real, Hidden, NamingOtherFiles };

// Fills the /proc/self/fd of a /proc that was hidden with links to `file`,
// for more descriptors than the test ever holds open.
bool leadEveryDescriptorTo(const std::filesystem::path &file)
{
    const std::filesystem::path descriptors = "/proc/self/fd";
    std::error_code error;
    std::filesystem::create_directories(descriptors, error);
    for (int fd = 0; fd < 256 && !error; ++fd)
        std::filesystem::create_symlink(file, descriptors / std::to_string(fd), error);
    return !error;
}

// `path` made as `kind`; a link leads to `linkTarget`, a link to a FIFO to
// a FIFO made beside it.
bool makeSpecial(const QString &path, Special kind, const QString &linkTarget)
{
    const QByteArray file = QFile::encodeName(path);
    switch (kind) {
    case Special::Fifo:
        return ::mkfifo(file.constData(), 0644) == 0;
    case Special::SymbolicLink:
        return ::symlink(QFile::encodeName(linkTarget).constData(), file.constData()) == 0;
    case Special::DanglingLink:
        return ::symlink((QFile::encodeName(linkTarget) + ".gone").constData(), file.constData()) == 0;
    case Special::LinkLoop:
        return ::symlink(file.constData(), file.constData()) == 0;
    case Special::LinkToFifo: {
        const QByteArray fifo = file + ".fifo";
        return ::mkfifo(fifo.constData(), 0644) == 0 && ::symlink(fifo.constData(), file.constData()) == 0;
    }
    case Special::Folder:
        return ::mkdir(file.constData(), 0755) == 0;
    }
    return false;
}

// The operation's answer; nothing when it blocked in the open of the FIFO.
std::optional<bool> answerWithoutBlocking(const std::function<bool()> &operation, const QString &fifo)
{
    const FifoUnblocker guard(fifo);
    const bool answer = operation();
    return guard.released() ? std::nullopt : std::optional(answer);
}

// The names in `folder` other than `besides`.
std::vector<std::string> namesBeside(const std::filesystem::path &folder, const std::string &besides)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != besides)
            names.push_back(entry.path().filename().native());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The profile "p.dcp" in a temporary folder and a folder on another file
// system, both by their real paths; nothing is made where there is none.
struct CrossFileSystemMove
{
    CrossFileSystemMove()
    {
        if (!other.isValid())
            return;
        here = std::filesystem::canonical(QFile::encodeName(dir.path()).toStdString());
        there = std::filesystem::canonical(QFile::encodeName(other.path()).toStdString());
        writeFile(QString::fromStdString(here + "/p.dcp"), "profile");
    }

    QTemporaryDir dir;
    SecondFileSystem other { dir.path() };
    std::string here;
    std::string there;
};

// The profile "p.dcp" holding `content` in a temporary folder, and the
// folder `name` beside it to copy it into.
struct CopyBeside
{
    CopyBeside(const char *name, const QByteArray &content)
        : here(QFile::encodeName(dir.path()).toStdString())
        , target(here / name)
    {
        std::filesystem::create_directory(target);
        writeFile(here / "p.dcp", content);
    }

    QTemporaryDir dir;
    const std::filesystem::path here;
    const std::filesystem::path target;
};

} // namespace

Q_DECLARE_METATYPE(Special)
Q_DECLARE_METATYPE(Proc)

namespace {

// The rows of a copy made each way it can be made.
void bothWaysOfCopying()
{
    QTest::addColumn<int>("refusal"); // the errno that refuses files without a name; 0: none
    QTest::newRow("a file without a name") << 0;
    QTest::newRow("a named temporary file, where those are refused") << int(EOPNOTSUPP);
}

} // namespace

class FileOperationsTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 SizeCap = 512;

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
        const CrossFileSystemMove move;
        if (!move.other.isValid())
            QSKIP("no second file system to move to");
        const std::string &here = move.here;
        const std::string &there = move.there;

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

    // The copy is read back before the source goes: a copy that differs
    // from its source must not cost the source.
    void moveAcrossFileSystemsRefusesACopyThatDiffersFromItsSource()
    {
        const CrossFileSystemMove move;
        if (!move.other.isValid())
            QSKIP("no second file system to move to");
        const std::string &here = move.here;
        const std::string &there = move.there;

        corruptedFolder() = there;
        const bool moved = FolderItem(here + "/p.dcp").MoveFileTo(FolderItem(there + "/p.dcp"));
        corruptedFolder().clear();

        QVERIFY(!moved);
        QCOMPARE(fileContents(QString::fromStdString(here + "/p.dcp")), QByteArray("profile"));
        QCOMPARE(QDir(move.other.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void copiesIntoANewFileOnly_data()
    {
        QTest::addColumn<int>("refusal"); // the errno that refuses files without a name; 0: none
        QTest::addColumn<Proc>("proc");
        QTest::newRow("through a file without a name") << 0 << Proc::Real;
        QTest::newRow("file system without files without a name") << int(EOPNOTSUPP) << Proc::Real;
        QTest::newRow("kernel without files without a name") << int(EISDIR) << Proc::Real;
        QTest::newRow("flag refused") << int(EINVAL) << Proc::Real;
        QTest::newRow("no /proc to name the file through") << 0 << Proc::Hidden;
        // Linked through such a /proc, the copy's name would go to another file.
        QTest::newRow("a /proc that names other files") << 0 << Proc::NamingOtherFiles;
    }

    // Where a file without a name cannot be had, or /proc cannot name the
    // one made, the copy goes through a named temporary file, with the same
    // outcome: the copy, whose node it answers, is made under its name alone.
    void copiesIntoANewFileOnly()
    {
        QFETCH(int, refusal);
        QFETCH(Proc, proc);
        const CopyBeside copy("exports", "profile");
        const std::filesystem::path &here = copy.here;
        const std::filesystem::path &exports = copy.target;
        QCOMPARE(::chmod((here / "p.dcp").c_str(), 0606), 0);
        writeFile(exports / "taken.dcp", "occupant");
        std::optional<TmpfsMount> fakeProc;
        if (proc != Proc::Real) {
            fakeProc.emplace("/proc", 1 << 20);
            if (!fakeProc->mounted())
                QSKIP("hiding /proc needs root and a mount namespace of the test's own");
        }
        if (proc == Proc::NamingOtherFiles) {
            writeFile(here / "other.dcp", "other");
            QVERIFY(leadEveryDescriptorTo(here / "other.dcp"));
        }

        unnamedFilesRefusal() = refusal;
        const mode_t savedMask = ::umask(002);
        const std::optional<FileNode> made = FileOperations::copyNoReplaceAt(AT_FDCWD, here / "p.dcp", exports / "p.dcp",
                                                                             FileOperations::Links::Refused);
        const bool replaced = FileOperations::copyNoReplace(here / "p.dcp", exports / "taken.dcp");
        const int error = errno;
        ::umask(savedMask);
        unnamedFilesRefusal() = 0;
        fakeProc.reset();

        QVERIFY(made);
        QCOMPARE(made, nodeAt(AT_FDCWD, exports / "p.dcp"));
        QCOMPARE(fileContents(exports / "p.dcp"), QByteArray("profile"));
        struct stat info {};
        QCOMPARE(::stat((exports / "p.dcp").c_str(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0604)); // the source's, narrowed by the umask
        QVERIFY(!replaced);
        QCOMPARE(error, EEXIST);
        QCOMPARE(fileContents(exports / "taken.dcp"), QByteArray("occupant"));
        QCOMPARE(namesBeside(exports, "p.dcp"), std::vector<std::string> { "taken.dcp" });
    }

    void copiesIntoAFolderItMayWriteButNotRead_data() { bothWaysOfCopying(); }

    // A folder of mode 0300 (a drop box) cannot be opened to sync the copy's
    // name: the copy once went again for that, with "permission denied". The
    // whole file system that holds it is synced instead.
    void copiesIntoAFolderItMayWriteButNotRead()
    {
        QFETCH(int, refusal);
        const CopyBeside copy("drop box", "profile");
        const std::filesystem::path &here = copy.here;
        const std::filesystem::path &dropBox = copy.target;

        bool copied = false;
        {
            const PermissionChecksForRoot checks;
            if (!checks.active())
                QSKIP("this process reads folders whatever their permissions");
            QCOMPARE(::chmod(dropBox.c_str(), 0300), 0);
            unnamedFilesRefusal() = refusal;
            callTrace().on = true;
            copied = FileOperations::copyNoReplace(here / "p.dcp", dropBox / "p.dcp");
            callTrace().on = false;
            unnamedFilesRefusal() = 0;
            QCOMPARE(::chmod(dropBox.c_str(), 0700), 0);
        }

        QVERIFY(copied);
        QCOMPARE(fileContents(dropBox / "p.dcp"), QByteArray("profile"));
        QCOMPARE(namesBeside(dropBox, "p.dcp"), std::vector<std::string>());
        const std::vector<std::string> &calls = callTrace().calls;
        QVERIFY2(std::any_of(calls.begin(), calls.end(),
                             [&dropBox](const std::string &call) {
                                 return call.starts_with("syncfs " + dropBox.native() + "/");
                             }),
                 "the copy's file system reaches the disk");
    }

    void copyCutShortByTheProcessEndingLeavesNothingBehind_data() { bothWaysOfCopying(); }

    // The process ends in the middle of a copy (here killed by the file-size
    // limit, as a kill -9, a crash or a power cut would end it): a killed
    // export once left a hidden partial file in the export folder for good.
    // Where only a named temporary file can be had, the copy's name still
    // shows no partial file, and the leftover goes at the next cleaning.
    void copyCutShortByTheProcessEndingLeavesNothingBehind()
    {
        QFETCH(int, refusal);
        const CopyBeside copy("exports", QByteArray(256 * 1024, 'p'));
        const std::filesystem::path &here = copy.here;
        const std::filesystem::path &exports = copy.target;

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit { 64 * 1024, 64 * 1024 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            unnamedFilesRefusal() = refusal;
            FileOperations::copyNoReplace(here / "p.dcp", exports / "p.dcp");
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, "the copy died midway");

        const std::vector<std::string> left = namesBeside(exports, {});
        if (refusal) {
            QCOMPARE(left.size(), size_t(1));
            QVERIFY2(left.front().starts_with(".p.dcp.velmora-"), "no partial copy under the name");
            TemporaryFile::removeLeftovers(exports);
        } else {
            QCOMPARE(left, std::vector<std::string>());
        }
        QCOMPARE(namesBeside(exports, {}), std::vector<std::string>());
        QCOMPARE(fileContents(here / "p.dcp"), QByteArray(256 * 1024, 'p'));
    }

    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<Special>("kind");
        QTest::addColumn<QByteArray>("expected"); // null: read as a missing file
        QTest::newRow("FIFO") << Special::Fifo << QByteArray();
        QTest::newRow("symbolic link to a file") << Special::SymbolicLink << QByteArray("settings");
        QTest::newRow("dangling symbolic link") << Special::DanglingLink << QByteArray();
        QTest::newRow("symbolic link loop") << Special::LinkLoop << QByteArray();
        QTest::newRow("folder") << Special::Folder << QByteArray();
    }

    // A FIFO in place of the preferences file once held the start-up for good.
    void readsOnlyRegularFiles()
    {
        QFETCH(Special, kind);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString linked = dir.filePath(QStringLiteral("linked"));
        writeFile(linked, "settings");
        const QString path = dir.filePath(QStringLiteral("DNGVelmora"));
        QVERIFY(makeSpecial(path, kind, linked));

        std::optional<std::string> read;
        {
            const FifoUnblocker guard(path);
            read = FileOperations::readRegularFile(QFile::encodeName(path).toStdString());
            QVERIFY2(!guard.released(), "blocked in the open");
        }
        QCOMPARE(read ? QByteArray::fromStdString(*read) : QByteArray(), expected);
    }

    void readsNoMoreThanItsSizeCap_data()
    {
        QTest::addColumn<qint64>("size"); // of a sparse file; 0: a file that holds more than its size says
        QTest::addColumn<bool>("read");
        QTest::newRow("below the cap") << SizeCap - 1 << true;
        QTest::newRow("at the cap") << SizeCap << true;
        QTest::newRow("a byte past the cap") << SizeCap + 1 << false;
        // Read whole, it once took all memory and the start-up with it.
        QTest::newRow("a terabyte") << (qint64(1) << 40) << false;
        QTest::newRow("more than its size says, as a growing file") << qint64(0) << false;
    }

    void readsNoMoreThanItsSizeCap()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QTemporaryDir dir;
        std::filesystem::path path = "/proc/self/status";
        if (size > 0) {
            path = QFile::encodeName(dir.filePath(QStringLiteral("DNGVelmora"))).toStdString();
            writeFile(path, {});
            QCOMPARE(::truncate(path.c_str(), size), 0);
        } else {
            QVERIFY(qint64(FileOperations::readRegularFile(path)->size()) > SizeCap);
            QCOMPARE(std::filesystem::file_size(path), std::uintmax_t(0));
        }

        errno = 0;
        callTrace().on = true;
        const std::optional<std::string> contents = FileOperations::readRegularFile(path, size_t(SizeCap));
        const int error = errno;
        callTrace().on = false;
        QCOMPARE(contents.has_value(), read);
        const std::vector<std::string> &calls = callTrace().calls;
        const bool bytesRead = std::find(calls.begin(), calls.end(), "read " + std::filesystem::canonical(path).native())
            != calls.end();
        QVERIFY2(bytesRead == (size <= SizeCap), "a file larger than the cap by its size is refused unread");
        if (read)
            QCOMPARE(*contents, std::string(size_t(size), '\0'));
        else
            QCOMPARE(error, EFBIG);
    }

    void readsGoOnAfterInterruptionsAndStopAtFailures_data()
    {
        QTest::addColumn<bool>("copy"); // else a read of the whole file
        QTest::addColumn<int>("fault"); // what the reads after the first one meet
        QTest::newRow("copy, reads interrupted") << true << int(EINTR);
        QTest::newRow("copy, a read failing midway") << true << int(EIO);
        QTest::newRow("read, reads interrupted") << false << int(EINTR);
        QTest::newRow("read, a read failing midway") << false << int(EIO);
    }

    // A failed read midway must not pass for the end of the file: the copy
    // or the contents would silently lose the rest.
    void readsGoOnAfterInterruptionsAndStopAtFailures()
    {
        QFETCH(bool, copy);
        QFETCH(int, fault);
        QByteArray content;
        for (int i = 0; i < 160 * 1024; ++i)
            content += char(i % 251);
        const CopyBeside files("exports", content);
        const std::filesystem::path source = files.here / "p.dcp";
        const std::filesystem::path target = files.target / "p.dcp";

        readFault() = { std::filesystem::canonical(source).native(), fault };
        errno = 0;
        std::optional<std::string> read; // the file's contents, or the copy's
        if (!copy)
            read = FileOperations::readRegularFile(source);
        else if (FileOperations::copyNoReplace(source, target))
            read = fileContents(target).toStdString();
        const int error = errno;
        const int reads = readFault().reads;
        readFault() = {};

        QVERIFY(reads >= 2);
        if (fault == EINTR) {
            QVERIFY(read);
            QCOMPARE(QByteArray::fromStdString(*read), content);
        } else {
            QVERIFY(!read);
            QCOMPARE(error, EIO);
        }
        QCOMPARE(namesBeside(files.target, {}), std::vector<std::string>(copy && read ? 1 : 0, "p.dcp"));
    }

    void removesOnlyTemporaryFilesOfWritesThatDied_data()
    {
        QTest::addColumn<QString>("lying"); // what lies under (or near) the leftover's name
        QTest::addColumn<bool>("removed");
        QTest::newRow("the leftover") << "leftover" << true;
        QTest::newRow("a file named without the leading dot") << "no leading dot" << false;
        QTest::newRow("a file named with a further ending") << "further ending" << false;
        QTest::newRow("a folder of the name") << "folder" << false;
        QTest::newRow("a symbolic link of the name") << "link" << false;
        QTest::newRow("a FIFO of the name") << "fifo" << false;
    }

    void removesOnlyTemporaryFilesOfWritesThatDied()
    {
        QFETCH(QString, lying);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const std::filesystem::path here = QFile::encodeName(dir.path()).toStdString();
        writeFile(here / "p.dcp", "old");
        const std::string leftover = leftoverOfASaveThatDied(here / "p.dcp");
        QVERIFY(!leftover.empty());
        const std::filesystem::path left = here / leftover;
        std::filesystem::path name = left;
        if (lying == "no leading dot")
            name = here / leftover.substr(1);
        else if (lying == "further ending")
            name = here / (leftover + ".bak");
        if (name != left)
            std::filesystem::rename(left, name);
        if (lying == "folder" || lying == "link" || lying == "fifo")
            std::filesystem::remove(left);
        if (lying == "folder")
            std::filesystem::create_directory(left);
        if (lying == "link")
            std::filesystem::create_symlink("p.dcp", left);
        if (lying == "fifo")
            QCOMPARE(::mkfifo(left.c_str(), 0644), 0);

        {
            std::optional<FifoUnblocker> guard;
            if (lying == "fifo")
                guard.emplace(QString::fromStdString(left.native()));
            TemporaryFile::removeLeftovers(here);
            QVERIFY2(!guard || !guard->released(), "blocked in the open");
        }
        QCOMPARE(std::filesystem::exists(std::filesystem::symlink_status(name)), !removed);
        QCOMPARE(fileContents(dir.filePath(QStringLiteral("p.dcp"))), QByteArray("old"));
    }

    // The writer holds the lock from the temporary file's making until its
    // name is gone, past the close that comes before the rename.
    void aTemporaryFileStillBeingWrittenIsKept()
    {
        QTemporaryDir dir;
        const std::filesystem::path here = QFile::encodeName(dir.path()).toStdString();
        writeFile(here / "p.dcp", "old");
        std::promise<void> writing;
        std::promise<void> finish;
        std::future<bool> saved = std::async(std::launch::async, [&] {
            return FileOperations::writeAtomically(here / "p.dcp", "new", 0644, [&] {
                writing.set_value();
                finish.get_future().wait();
                return true;
            });
        });
        const bool reachedTheEnd = writing.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        const std::vector<std::string> during = namesBeside(here, "p.dcp");
        TemporaryFile::removeLeftovers(here);
        const std::vector<std::string> after = namesBeside(here, "p.dcp");
        if (reachedTheEnd)
            finish.set_value();

        QVERIFY(reachedTheEnd);
        QVERIFY(saved.get());
        QCOMPARE(during.size(), size_t(1));
        QCOMPARE(after, during);
        QCOMPARE(fileContents(dir.filePath(QStringLiteral("p.dcp"))), QByteArray("new"));
        QCOMPARE(namesBeside(here, "p.dcp"), std::vector<std::string>());
    }
};

QTEST_GUILESS_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
