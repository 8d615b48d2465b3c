// walkFolder: files only, depth first in listing order, whatever types the
// listing gives, a folder reached twice walked once, folders of two file
// systems whose roots share an inode number both walked, a descent that links
// cannot lead out of the listed tree, each folder it could not walk through
// told with the reason, and a folder replaced while the walk was deeper down
// not read.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <list>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bindmount.h"
#include "core/folderlisting.h"
#include "deepfolders.h"
#include "opengate.h"
#include "permissionchecksforroot.h"
#include "resourcelimit.h"
#include "tmpfsmount.h"

namespace {

// Makes each path below `root`: a trailing "/" makes a folder, anything else
// an empty file.
void makeTree(const QString &root, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QString full = root + QLatin1Char('/') + path;
        if (path.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(full));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(full).path()));
            QFile file(full);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

QString failure(const QString &name, int error)
{
    return name + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

// What a walk of `folder` handed over, relative to `root`: the files found,
// and the folders it could not walk through, each with its reason.
struct Walked
{
    QStringList files;
    QStringList unreachable;
};

Walked walk(const FolderItem &folder, const QString &root)
{
    Walked walked;
    const auto relative = [&root](const FolderItem &item) { return QDir(root).relativeFilePath(item.NativePath()); };
    Extensions::walkFolder(
        folder, [&](const FoundFile &file) { walked.files << relative(file.item()); },
        [&](const FolderItem &item, int error) { walked.unreachable << failure(relative(item), error); });
    return walked;
}

// While it lives, the listing of one folder misbehaves in this thread as some
// file systems and failing disks make it, through the readdir() below.
class ListingFault
{
public:
    enum Kind {
        TypesUnknown, // no entry comes with its type (DT_UNKNOWN)
        FailsAfterFirstName, // the reading fails (EIO) once, after one name but "." and ".."
    };

    ListingFault(Kind kind, const QString &folder) : m_kind(kind)
    {
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(folder).constData(), &info) == 0);
        m_device = info.st_dev;
        m_inode = info.st_ino;
        s_current = this;
    }
    ~ListingFault() { s_current = nullptr; }
    ListingFault(const ListingFault &) = delete;
    ListingFault &operator=(const ListingFault &) = delete;

    // Whether it changed what a reading of the folder gave.
    bool struck() const { return m_struck; }

    // The next entry of `dir`, as the fault of this thread lets it through.
    template<typename Entry>
    static Entry *read(Entry *(*next)(DIR *), DIR *dir)
    {
        ListingFault *fault = s_current;
        if (!fault || !fault->lists(dir))
            return next(dir);
        if (fault->m_kind == FailsAfterFirstName && fault->m_nameGiven && !fault->m_struck) {
            fault->m_struck = true;
            errno = EIO;
            return nullptr;
        }
        Entry *entry = next(dir);
        if (!entry)
            return nullptr;
        if (fault->m_kind == TypesUnknown) {
            entry->d_type = DT_UNKNOWN;
            fault->m_struck = true;
        } else if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            fault->m_nameGiven = true;
        }
        return entry;
    }

private:
    bool lists(DIR *dir) const
    {
        struct stat info {};
        return ::fstat(::dirfd(dir), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode;
    }

    static inline thread_local ListingFault *s_current = nullptr;
    Kind m_kind;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_nameGiven = false;
    bool m_struck = false;
};

template<typename Function>
Function *nextDefinition(const char *name)
{
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Seen by the walk linked into this test in place of the C library's own.
extern "C" dirent *readdir(DIR *dir)
{
    static auto *const next = nextDefinition<dirent *(DIR *)>("readdir");
    return ListingFault::read(next, dir);
}

extern "C" dirent64 *readdir64(DIR *dir)
{
    static auto *const next = nextDefinition<dirent64 *(DIR *)>("readdir64");
    return ListingFault::read(next, dir);
}

// What a row of the order table does to the walked folder before the walk.
enum class Twist {
    None,
    TypesUnknown, // its listing gives no entry's type, as some file systems answer
    BoundInsideItself, // it is bind-mounted on its own folder "sub/inner"
    RootsShareInode, // its folders "one" and "two" are tmpfs roots, which share an inode number
};
Q_DECLARE_METATYPE(Twist)

class TestFolderListing : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void unreachable_data();
    void unreachable();
    void tooManyOpenFilesIsTold();
    void linksStayInTheTree();
    void folderReplacedAboveIsNotRead();
};

void TestFolderListing::order_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Twist>("twist");
    // Folders list their children in byte order of the names.
    QTest::newRow("a file, a folder with a file, an empty folder, a file")
        << QStringList { "a", "b/x", "c/", "d.txt" } << QStringList { "a", "b/x", "d.txt" } << Twist::None;
    QTest::newRow("deeper levels stand where their folder stands")
        << QStringList { "a/b/c/one.dcp", "a/two.DCP", "a/z/", "m", "n/three" }
        << QStringList { "a/b/c/one.dcp", "a/two.DCP", "m", "n/three" } << Twist::None;
    QTest::newRow("only empty folders") << QStringList { "a/", "b/c/" } << QStringList {} << Twist::None;
    // Deeper than the handles a walk holds: each tree is climbed back up
    // before the next is entered.
    const QString deep = QStringLiteral("d/").repeated(100);
    QTest::newRow("two deep trees, a file after each")
        << QStringList { "a/" + deep + "one", "a/z", "b/" + deep + "two", "b/z", "c" }
        << QStringList { "a/" + deep + "one", "a/z", "b/" + deep + "two", "b/z", "c" } << Twist::None;
    QTest::newRow("a listing without types")
        << QStringList { "a", "b/x", "c/", "d.txt" } << QStringList { "a", "b/x", "d.txt" } << Twist::TypesUnknown;
    QTest::newRow("a folder bound inside itself")
        << QStringList { "a.dcp", "sub/b.dcp", "sub/inner/" } << QStringList { "a.dcp", "sub/b.dcp" }
        << Twist::BoundInsideItself;
    QTest::newRow("two file systems whose roots share an inode number")
        << QStringList { "one/a.dcp", "two/b.dcp" } << QStringList { "one/a.dcp", "two/b.dcp" }
        << Twist::RootsShareInode;
}

void TestFolderListing::order()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, expected);
    QFETCH(Twist, twist);
    QTemporaryDir dir;
    // Mounted before the tree is made, which fills them.
    std::list<TmpfsMount> fileSystems;
    if (twist == Twist::RootsShareInode) {
        std::vector<ino_t> roots;
        for (const char *name : { "one", "two" }) {
            const QByteArray folder = QFile::encodeName(dir.filePath(QLatin1String(name)));
            if (!fileSystems.emplace_back(folder.toStdString(), 1 << 20).mounted())
                QSKIP("needs a mount namespace of its own (root)");
            struct stat info {};
            QVERIFY(::stat(folder.constData(), &info) == 0);
            roots.push_back(info.st_ino);
        }
        QCOMPARE(roots[0], roots[1]);
    }
    makeTree(dir.path(), tree);
    std::optional<BindMount> bound;
    if (twist == Twist::BoundInsideItself) {
        bound.emplace(QFile::encodeName(dir.path()).toStdString(),
                      QFile::encodeName(dir.filePath(QStringLiteral("sub/inner"))).toStdString());
        if (!bound->mounted())
            QSKIP("needs a mount namespace of its own (root)");
    }
    std::optional<ListingFault> fault;
    if (twist == Twist::TypesUnknown)
        fault.emplace(ListingFault::TypesUnknown, dir.path());
    const Walked walked = walk(FolderItem::fromQString(dir.path()), dir.path());
    if (fault)
        QVERIFY(fault->struck());
    QCOMPARE(walked.files, expected);
    QCOMPARE(walked.unreachable, QStringList {});
}

void TestFolderListing::unreachable_data()
{
    QTest::addColumn<QString>("top"); // below the test's folder; empty for nil
    QTest::addColumn<QString>("locked"); // a folder made unreadable (mode 000)
    QTest::addColumn<QString>("failing"); // a folder whose listing fails after its first name
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("unreachable");
    QTest::newRow("nil") << QString() << QString() << QString() << QStringList {} << QStringList {};
    QTest::newRow("missing") << "missing" << QString() << QString() << QStringList {}
                             << QStringList { failure("missing", ENOENT) };
    QTest::newRow("a file, not itself") << "file.dcp" << QString() << QString() << QStringList {}
                                        << QStringList { failure("file.dcp", ENOTDIR) };
    QTest::newRow("an unreadable folder among files")
        << "tree" << "tree/locked" << QString() << QStringList { "tree/a.dcp", "tree/z.dcp" }
        << QStringList { failure("tree/locked", EACCES) };
    QTest::newRow("an unreadable folder on top")
        << "tree" << "tree" << QString() << QStringList {} << QStringList { failure("tree", EACCES) };
    QTest::newRow("a listing that fails midway")
        << "tree" << QString() << "tree/locked" << QStringList { "tree/a.dcp", "tree/z.dcp" }
        << QStringList { failure("tree/locked", EIO) };
}

// Whatever cannot be walked through is told, never skipped in silence, and
// the walk goes on with the rest.
void TestFolderListing::unreachable()
{
    QFETCH(QString, top);
    QFETCH(QString, locked);
    QFETCH(QString, failing);
    QFETCH(QStringList, files);
    QFETCH(QStringList, unreachable);
    QTemporaryDir dir;
    makeTree(dir.path(), { "file.dcp", "tree/a.dcp", "tree/locked/hidden.dcp", "tree/locked/more.dcp", "tree/z.dcp" });
    const PermissionChecksForRoot checks;
    if (!locked.isEmpty()) {
        if (!checks.active())
            QSKIP("needs permission checks, which root cannot have here");
        QVERIFY(QFile::setPermissions(dir.filePath(locked), {}));
    }
    std::optional<ListingFault> fault;
    if (!failing.isEmpty())
        fault.emplace(ListingFault::FailsAfterFirstName, dir.filePath(failing));
    const Walked walked = walk(top.isEmpty() ? FolderItem() : FolderItem::fromQString(dir.filePath(top)), dir.path());
    if (!locked.isEmpty())
        QVERIFY(QFile::setPermissions(dir.filePath(locked), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (fault)
        QVERIFY(fault->struck());
    QCOMPARE(walked.files, files);
    QCOMPARE(walked.unreachable, unreachable);
}

// A folder entered but not listed, the process's open files used up, is
// told as well.
void TestFolderListing::tooManyOpenFilesIsTold()
{
    QTemporaryDir dir;
    makeTree(dir.path(), { "tree/a.dcp", "tree/sub/hidden.dcp", "tree/z.dcp" });
    // Room for two more files: the walk's own handle on the top folder and
    // one on a folder in it, with none left to list that one.
    const int spare[] = { ::open("/", O_RDONLY | O_CLOEXEC), ::open("/", O_RDONLY | O_CLOEXEC) };
    for (int fd : spare)
        ::close(fd);
    QCOMPARE(spare[1], spare[0] + 1);
    Walked walked;
    {
        const ResourceLimit limit(RLIMIT_NOFILE, rlim_t(spare[1]) + 1);
        walked = walk(FolderItem::fromQString(dir.filePath(QStringLiteral("tree"))), dir.path());
    }
    QCOMPARE(walked.files, (QStringList { "tree/a.dcp", "tree/z.dcp" }));
    QCOMPARE(walked.unreachable, QStringList { failure("tree/sub", EMFILE) });
}

// Below the listed folder no link to a folder is entered or listed, whether
// it leads up, to itself or out of the tree; a link to a file is listed as
// a file. The listed folder itself may be a link.
void TestFolderListing::linksStayInTheTree()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    makeTree(dir.path(), { "root/f", "root/sub/g", "outside/h.dcp", "outside/deeper/i.dcp" });
    const auto link = [](const char *target, const QString &at) {
        QCOMPARE(::symlink(target, QFile::encodeName(at).constData()), 0);
    };
    link("..", root + "/sub/up");
    link("../../outside", root + "/sub/ext");
    link(".", root + "/self");
    link("../outside/h.dcp", root + "/linked.dcp");
    link("root", dir.filePath(QStringLiteral("top")));
    const QStringList inTree { "f", "linked.dcp", "sub/g" };

    QCOMPARE(walk(FolderItem::fromQString(root), root).files, inTree);
    const QString top = dir.filePath(QStringLiteral("top"));
    QCOMPARE(walk(FolderItem::fromQString(top), top).files, inTree);
}

// A walk deep enough to let go of the handles above opens them again on its
// way back up: as ".." of the folder it leaves, or where that folder was
// moved away, by name from above. A folder that another took the place of
// meanwhile is told; neither it nor the folder it replaced is read.
void TestFolderListing::folderReplacedAboveIsNotRead()
{
    QTemporaryDir dir;
    const std::filesystem::path top = QFile::encodeName(dir.path()).toStdString();
    makeTree(dir.path(), { "root/", "other/" });
    constexpr int depth = 200;
    constexpr int moved = depth / 2;
    const DeepFolders chain(top / "root", depth, "d");
    const DeepFolders impostor(top / "other", moved - 1, "d");
    QVERIFY(chain.isValid() && impostor.isValid());
    QVERIFY(chain.write(depth, "bottom.dcp", {}));
    // Found only after the climb: "later" comes after "d".
    QVERIFY(chain.write(1, "later.dcp", {}));
    QVERIFY(impostor.write(1, "later.dcp", {}));
    // Once the walk enters the bottom folder, root/d and other/d change
    // places and the folder halfway down leaves the chain.
    bool changed = false;
    const OpenGate gate(
        FolderItem(chain.path(depth - 1)).NativePath(),
        [&](const std::string &opened) {
            if (opened != chain.path(depth).native() || changed)
                return;
            changed = ::renameat2(AT_FDCWD, chain.path(1).c_str(), AT_FDCWD, impostor.path(1).c_str(),
                                  RENAME_EXCHANGE)
                    == 0
                && ::rename(impostor.path(moved).c_str(), (top / "moved").c_str()) == 0;
        },
        OpenGate::Folders::Held);
    if (!gate.isValid())
        QSKIP("needs the right to watch file opens (root)");

    const QString root = dir.filePath(QStringLiteral("root"));
    const Walked walked = walk(FolderItem::fromQString(root), root);
    QVERIFY(changed);
    const QString bottom = QDir(root).relativeFilePath(FolderItem(chain.path(depth)).NativePath());
    QCOMPARE(walked.files, QStringList { bottom + "/bottom.dcp" });
    QCOMPARE(walked.unreachable, QStringList { failure("d", ENOENT) });
}

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
