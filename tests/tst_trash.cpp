/*
 * Tests Trash::moveToTrash on real files under a temporary home: a moved file must leave its place
 * and turn up in the trash's files/ folder, with an info entry that trashEntries reads back for
 * its origin and deletion time. Each case builds its situation on disk first: odd or overlong
 * names, clashing names, a lost info file, a missing home trash, a data folder named in non-UTF-8
 * bytes, or a small tmpfs volume with various shared trash folders. The failure cases add one
 * fault each and then require info/ and files/ to stay empty. Cases that cannot mount a file
 * system or set the immutable flag skip themselves.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup.h"
#include "filesizelimit.h"
#include "framework/filedescriptor.h"
#include "framework/trash.h"
#include "testhome.h"
#include "tmpfsmount.h"
#include "trashcontents.h"

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString &text)
{
    // QFile::encodeName gives the local 8-bit bytes, so a name that is not UTF-8 reaches the file
    // system byte for byte.
    return fs::path(QFile::encodeName(text).toStdString());
}

void write(const fs::path &file, const QByteArray &content)
{
    // Binary mode writes the bytes exactly as given, with no newline translation.
    std::ofstream out(file, std::ios::binary);
    out.write(content.constData(), content.size());
    // Checked after the write so that a failed open and a failed write both end up here; qFatal
    // stops the whole run, since every later check would rest on this file.
    if (!out)
        qFatal("cannot write %s", file.c_str());
}

QByteArray contents(const fs::path &file)
{
    // A missing or unreadable file gives an empty result rather than an exception, so the
    // comparison that uses it fails in the normal way.
    std::ifstream in(file, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::vector<std::string> names(const fs::path &folder)
{
    std::vector<std::string> found;
    // The error_code overload makes a missing folder list as empty instead of throwing.
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error))
        found.push_back(entry.path().filename().native());
    // Sorted so results can be compared against a fixed list, whatever order the directory yields.
    std::sort(found.begin(), found.end());
    return found;
}

// While it lives, nothing in the folder can be renamed or removed, even by root.
class Immutable
{
public:
    explicit Immutable(const fs::path &folder)
        : m_folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        int flags = 0;
        // Set is true only if all three steps succeed: opening the folder, reading its flags, and
        // writing them back with the immutable bit added. The flags are read first so that any
        // other flags are kept. Setting the bit fails without the capability to change it, or on a
        // file system that does not support it.
        m_set = m_folder.valid() && ::ioctl(m_folder.get(), FS_IOC_GETFLAGS, &flags) == 0
            && (flags |= FS_IMMUTABLE_FL, ::ioctl(m_folder.get(), FS_IOC_SETFLAGS, &flags) == 0);
    }
    ~Immutable()
    {
        int flags = 0;
        // The bit is cleared only when this object set it, and the flags are read again so nothing
        // else is changed. This lets the temporary folders be removed afterwards.
        if (m_set && ::ioctl(m_folder.get(), FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_folder.get(), FS_IOC_SETFLAGS, &flags);
        }
    }
    // Copies are forbidden so that two objects never both clear the flag through one descriptor.
    Immutable(const Immutable &) = delete;
    Immutable &operator=(const Immutable &) = delete;
    bool set() const { return m_set; }

private:
    // Kept open for the object's lifetime, so the destructor clears the flag on the same folder it
    // was set on.
    FileDescriptor m_folder;
    bool m_set = false;
};

} // namespace

class TrashTest : public QObject
{
    Q_OBJECT

private:
    // The home trash of the test's temporary data folder.
    static fs::path homeTrash(const TestHome &home) { return pathOf(home.dataHome()) / "Trash"; }

private Q_SLOTS:
    void initTestCase()
    {
        // Called once before any case; the zero file-size limit in aFailureLeavesNoTrace depends
        // on it.
        IgnoreFileSizeSignal();
    }

    void movesIntoTheHomeTrashWithItsInfo_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("plain") << QByteArray("Camera Standard.dcp");
        // Percent, blanks, ampersand, hash, brackets and a non-ASCII letter all need escaping in
        // the info file's stored path.
        QTest::newRow("characters to escape") << QByteArray("50% grey & #2 (ü).dcp");
        // A lone 0xe9 byte is not valid UTF-8, so the name must be stored and read back as raw
        // bytes.
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9 profile.dcp");
        // 246 + 4 = 250 bytes, which leaves less than the 10 bytes that ".trashinfo" needs within
        // a 255-byte name.
        QTest::newRow("250 bytes") << QByteArray(246, 'p') + ".dcp";
        // 127 × 2-byte "é" = 254 bytes, so any shortening must cut between characters, never
        // inside one.
        QTest::newRow("254 bytes of UTF-8") << QString(127, QChar(0xe9)).toUtf8();
    }

    void movesIntoTheHomeTrashWithItsInfo()
    {
        QFETCH(QByteArray, name);
        TestHome home;
        const fs::path folder = pathOf(home.path()) / "profiles";
        fs::create_directories(folder);
        const fs::path file = folder / name.toStdString();
        write(file, "profile bytes");

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(Trash::moveToTrash(file));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        // symlink_status makes even a dangling link at the old place count as still existing.
        QVERIFY(!fs::exists(fs::symlink_status(file)));
        const std::vector<TrashEntry> trashed = trashEntries(homeTrash(home));
        QCOMPARE(trashed.size(), size_t(1));
        const TrashEntry &entry = trashed.front();
        QCOMPARE(entry.path, QByteArray::fromStdString(file.native()));
        // The raw stored path may hold only letters, digits, "-._~", slashes and percent escapes;
        // every other byte must be escaped.
        for (const char c : entry.rawPath)
            QVERIFY2(QByteArrayView("-._~/%").contains(c) || std::isalnum(static_cast<unsigned char>(c)), entry.rawPath);
        // The window reaches one second past each side of the call, so a deletion time rounded
        // down to whole seconds still falls inside it.
        QVERIFY2(entry.deleted >= before && entry.deleted <= after, qPrintable(entry.deleted.toString()));
        QCOMPARE(names(homeTrash(home) / "files"), std::vector<std::string> { entry.name });
        // The info file is named after the trashed file plus ".trashinfo", and that name too must
        // fit within 255 bytes.
        QVERIFY(entry.name.size() + std::string(".trashinfo").size() <= 255);
        // "plain" (19 bytes) keeps its name, as does "not UTF-8". For "250 bytes", 250 + 10 = 260,
        // and for the UTF-8 row, 254 + 10 = 264, so both are shortened. Decoding and re-encoding
        // then gives the same bytes only if no character was cut in half.
        if (name.size() + 10 <= 255)
            QCOMPARE(QByteArray::fromStdString(entry.name), name);
        else // shortened, in whole characters
            QCOMPARE(QString::fromUtf8(entry.name).toUtf8(), QByteArray::fromStdString(entry.name));
        QCOMPARE(contents(homeTrash(home) / "files" / entry.name), QByteArray("profile bytes"));
    }

    void takesANewNameForANameInTheTrash_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("short") << QByteArray("Profile.dcp");
        // A long name forces the new unique name to be shortened as well.
        QTest::newRow("250 bytes") << QByteArray(246, 'q') + ".dcp";
    }

    // Three files of one name from three folders, the first one's info lost
    // (an entry of files/ that no info claims): each lands apart, names its
    // own origin, and the stray entry is never overwritten.
    void takesANewNameForANameInTheTrash()
    {
        QFETCH(QByteArray, name);
        TestHome home;
        const fs::path trash = homeTrash(home);
        std::vector<fs::path> originals;
        for (const char *folderName : { "one", "two", "three" }) {
            const fs::path folder = pathOf(home.path()) / folderName;
            fs::create_directories(folder);
            originals.push_back(folder / name.toStdString());
            write(originals.back(), folderName);
        }
        QVERIFY(Trash::moveToTrash(originals[0]));
        const std::string stray = trashEntries(trash).front().name;
        // Removing the info file leaves the first file in files/ with nothing claiming it; the
        // later moves must not take its name.
        fs::remove(trash / "info" / (stray + ".trashinfo"));
        QVERIFY(Trash::moveToTrash(originals[1]));
        QVERIFY(Trash::moveToTrash(originals[2]));

        const std::vector<TrashEntry> trashed = trashEntries(trash);
        // Only the two later moves have info files, but all three files remain in files/.
        QCOMPARE(trashed.size(), size_t(2));
        QCOMPARE(names(trash / "files").size(), size_t(3));
        QCOMPARE(contents(trash / "files" / stray), QByteArray("one"));
        for (const TrashEntry &entry : trashed) {
            const fs::path origin(entry.path.toStdString());
            QCOMPARE(contents(trash / "files" / entry.name), QByteArray::fromStdString(origin.parent_path().filename()));
            QVERIFY(!fs::exists(origin));
        }
    }

    // A failure after the info file was written must take it back and leave
    // the file where it was.
    void aFailureLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("file gone") << "gone";
        QTest::newRow("info cannot be written") << "write";
        QTest::newRow("file cannot be moved") << "immutable";
        QTest::newRow("file system full") << "full";
    }

    void aFailureLeavesNoTrace()
    {
        QFETCH(QString, fault);
        TestHome home;
        const fs::path dataHome = pathOf(home.dataHome());
        std::optional<TmpfsMount> mount;
        if (fault == "full") {
            // A 256 KiB tmpfs over the data home holds the home trash, so filling it leaves no
            // room for the info file.
            mount.emplace(dataHome, 256 * 1024);
            if (!mount->mounted())
                QSKIP("needs root to mount a small file system");
        }
        // For "full" the file lies inside the mount, on the same filled file system as the trash.
        const fs::path folder = fault == "full" ? dataHome / "profiles" : pathOf(home.path()) / "profiles";
        fs::create_directories(folder);
        const fs::path file = folder / "Profile.dcp";
        write(file, "profile bytes");
        fs::create_directories(homeTrash(home) / "files");
        fs::create_directories(homeTrash(home) / "info");

        std::optional<FileSizeLimit> limit;
        std::optional<Immutable> immutable;
        if (fault == "gone") {
            fs::remove(file);
        } else if (fault == "write") {
            // A zero file-size limit makes writing the info file fail.
            limit.emplace(0);
        } else if (fault == "immutable") {
            immutable.emplace(folder);
            if (!immutable->set())
                QSKIP("needs root to make a folder immutable");
        } else {
            QVERIFY(mount->fill());
        }

        QVERIFY(!Trash::moveToTrash(file));
        // The faults are lifted before checking, so the folder is no longer immutable and the
        // temporary folders can be removed afterwards.
        limit.reset();
        immutable.reset();
        QCOMPARE(names(homeTrash(home) / "info"), std::vector<std::string> {});
        QCOMPARE(names(homeTrash(home) / "files"), std::vector<std::string> {});
        // In the "gone" case there is no file left to compare.
        if (fault != "gone")
            QCOMPARE(contents(file), QByteArray("profile bytes"));
    }

    void createsTheHomeTrashWhenMissing()
    {
        TestHome home;
        // The data folder is removed, so the call must create the whole trash path itself.
        fs::remove(pathOf(home.dataHome()));
        const fs::path file = pathOf(home.path()) / "Profile.dcp";
        write(file, "profile bytes");
        QVERIFY(Trash::moveToTrash(file));
        QCOMPARE(names(homeTrash(home) / "files"), std::vector<std::string> { "Profile.dcp" });
        // Only owner_all, that is 0700: a newly made home trash is open to its owner alone.
        QCOMPARE(fs::status(homeTrash(home)).permissions(), fs::perms::owner_all);
    }

    void theHomeTrashLiesInADataFolderNamedInAnyBytes()
    {
        TestHome home;
        // The trailing 0xe9 byte makes the data folder's name invalid UTF-8.
        const fs::path data = pathOf(home.path()) / "data\xe9";
        // Set after TestHome, so this value replaces whatever data home it set up.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.native()));
        const fs::path file = pathOf(home.path()) / "Profile.dcp";
        write(file, "profile bytes");
        QVERIFY(Trash::moveToTrash(file));
        QCOMPARE(names(data / "Trash" / "files"), std::vector<std::string> { "Profile.dcp" });
    }

    void usesTheTrashAtTheTopOfAnotherFileSystem_data()
    {
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("expected");
        // The folder names end in 0 because the mount needs root, whose user id is 0. Only a real
        // .Trash directory with the sticky bit is used, as .Trash/0; every other row falls back to
        // .Trash-0.
        QTest::newRow("no shared trash") << "none" << ".Trash-0";
        QTest::newRow("shared with the sticky bit") << "sticky" << ".Trash/0";
        QTest::newRow("shared without the sticky bit") << "plain" << ".Trash-0";
        QTest::newRow("shared as a link") << "link" << ".Trash-0";
        QTest::newRow("user's folder taken by another") << "taken" << ".Trash-0";
    }

    void usesTheTrashAtTheTopOfAnotherFileSystem()
    {
        QFETCH(QString, shared);
        QFETCH(QString, expected);
        TestHome home;
        QTemporaryDir other;
        const fs::path top = pathOf(other.path()) / "volume";
        // A separate 1 MiB tmpfs, so the file lies on another file system than the home trash.
        TmpfsMount mount(top, 1024 * 1024);
        if (!mount.mounted())
            QSKIP("needs root to mount a small file system");
        if (shared == "sticky" || shared == "taken") {
            fs::create_directory(top / ".Trash");
            // Mode 1777: open to everyone, with the sticky bit.
            fs::permissions(top / ".Trash", fs::perms::all | fs::perms::sticky_bit);
        } else if (shared == "plain") {
            fs::create_directory(top / ".Trash");
            fs::permissions(top / ".Trash", fs::perms::all);
        } else if (shared == "link") {
            fs::create_directory(top / "elsewhere");
            fs::permissions(top / "elsewhere", fs::perms::all | fs::perms::sticky_bit);
            // A relative link to a directory that is itself sticky, so the only thing wrong here
            // is that .Trash is a link.
            fs::create_directory_symlink("elsewhere", top / ".Trash");
        }
        if (shared == "taken") {
            fs::create_directory(top / ".Trash" / "0");
            // The user's folder in the shared trash is given to user id 4321, not the one running
            // the test.
            QCOMPARE(::chown((top / ".Trash" / "0").c_str(), 4321, 4321), 0);
        }
        fs::create_directories(top / "Camera Profiles");
        const fs::path file = top / "Camera Profiles" / "Profile.dcp";
        write(file, "profile bytes");

        QVERIFY(Trash::moveToTrash(file));
        const fs::path trash = top / expected.toStdString();
        const std::vector<TrashEntry> trashed = trashEntries(trash);
        QCOMPARE(trashed.size(), size_t(1));
        // Within a volume's own trash, the origin is stored relative to the top of the volume.
        QCOMPARE(trashed.front().path, QByteArray("Camera Profiles/Profile.dcp"));
        QCOMPARE(contents(trash / "files" / "Profile.dcp"), QByteArray("profile bytes"));
        // The home trash is not even created when the volume's own trash is used.
        QVERIFY(!fs::exists(homeTrash(home)));
    }
};

QTEST_GUILESS_MAIN(TrashTest)
#include "tst_trash.moc"
