/*
 * Tests FolderItem, a value naming a file or folder by its path bytes. The helpers read and write
 * contents through std::filesystem paths, not QString, and childNames walks a folder through
 * Count() and Item(). The fixture keeps one temporary folder, and each test makes its own
 * subfolder in it through fresh(). The tests cover names and parents, listings in byte order, what
 * a FileSystemSnapshot caches and when it reads again, names that are not UTF-8 passed through
 * URLs and launching, moves, copies and renames that never replace, deletion, and atomic writes.
 */
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "framework/desktop.h"
#include "framework/fileoperations.h"
#include "framework/filesystemsnapshot.h"
#include "framework/folderitem.h"
#include "tmpfsmount.h"

namespace {

// Through the path's bytes, so names that are not UTF-8 stay intact.
void write(const FolderItem &item, const QByteArray &content)
{
    std::ofstream file(item.path(), std::ios::binary);
    file.write(content.constData(), content.size());
    // The stream's state after the write reflects both a failed open and a failed write, and
    // qFatal stops the run at that point instead of letting later comparisons fail for an
    // unrelated reason.
    if (!file)
        qFatal("cannot write %s", item.path().c_str());
}

QByteArray contents(const FolderItem &item)
{
    std::ifstream file(item.path(), std::ios::binary);
    // A file that cannot be opened yields an empty array, so a missing file fails any comparison
    // against real contents.
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}

QByteArray pathBytes(const FolderItem &item)
{
    // native() is the raw byte string on POSIX, so two items compare equal here only when their
    // bytes match, even for names that are not UTF-8; the nil item gives an empty array, as the
    // URL table relies on.
    return QByteArray::fromStdString(item.path().native());
}

QStringList childNames(const FolderItem &folder)
{
    QStringList names;
    // Indices run from 1 to Count(), so Item(0) and Item(Count() + 1) are nil, as
    // listsChildrenAfreshInByteOrder checks.
    for (int i = 1; i <= folder.Count(); ++i)
        names << folder.Item(i).Name();
    return names;
}

} // namespace

class FolderItemTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the object; each test takes its own subfolder through fresh() so
    // their listings never mix.
    QTemporaryDir m_dir;
    FolderItem root() const { return FolderItem::fromQString(m_dir.path()); }
    // Gives root()/name after asking for it to be made as a folder.
    FolderItem fresh(const char *name) const
    {
        const FolderItem folder = root().Child(name);
        folder.CreateAsFolder();
        return folder;
    }

private Q_SLOTS:
    // QTemporaryDir cannot remove names that are not valid UTF-8.
    void cleanupTestCase() { std::filesystem::remove_all(root().path()); }

    // "/" has an empty name and a nil parent; a trailing slash is dropped before the last part is
    // taken as the name, and the default item is nil, with a nil parent and a nil child.
    void namesAndParents()
    {
        QCOMPARE(FolderItem::fromQString("/").Name(), QString());
        QVERIFY(FolderItem::fromQString("/").Parent().isNull());
        const FolderItem item = FolderItem::fromQString("/a/b/profile one.dcp/");
        QCOMPARE(item.Name(), QStringLiteral("profile one.dcp"));
        QCOMPARE(item.Parent().NativePath(), QStringLiteral("/a/b"));
        QVERIFY(FolderItem().Parent().isNull());
        QVERIFY(FolderItem().Child("x").isNull());
    }

    void listsChildrenAfreshInByteOrder()
    {
        const FolderItem folder = fresh("listing");
        write(folder.Child("b.dcp"), "b");
        write(folder.Child("a.DCP"), "a");
        folder.Child("sub").CreateAsFolder();
        // Byte order, not creation order: "a.DCP" comes before "b.dcp" because 'a' (0x61) is below
        // 'b' (0x62).
        QCOMPARE(childNames(folder), (QStringList { "a.DCP", "b.dcp", "sub" }));
        QVERIFY(folder.Item(0).isNull());
        QVERIFY(folder.Item(4).isNull());

        // Count() reads the folder again: after 0.dcp is added and b.dcp deleted, "0.dcp" sorts
        // first because '0' is 0x30.
        write(folder.Child("0.dcp"), "0");
        QVERIFY(folder.Child("b.dcp").Delete());
        QCOMPARE(childNames(folder), (QStringList { "0.dcp", "a.DCP", "sub" }));
        // A folder that does not exist counts 0 rather than failing.
        QCOMPARE(root().Child("absent").Count(), 0);
    }

    // A snapshot reads each folder once and answers from that until it ends,
    // except for what the program itself changes.
    void snapshotReadsOnceUntilItEnds()
    {
        const FolderItem folder = fresh("snapshot");
        const FolderItem kept = folder.Child("kept.dcp");
        const FolderItem gone = folder.Child("gone.dcp");
        write(kept, "k");
        write(gone, "g");
        {
            const FileSystemSnapshot snapshot;
            QCOMPARE(childNames(folder), (QStringList { "gone.dcp", "kept.dcp" }));
            // These answers and the birth time in `born` come from the snapshot's single reading
            // of the folder.
            QVERIFY(gone.Exists() && !gone.Directory());
            const std::optional<QDateTime> born = gone.CreationDate();
            QVERIFY(!folder.Child("never.dcp").Exists());

            QVERIFY(QFile::remove(gone.NativePath())); // behind the program's back
            write(folder.Child("late.dcp"), "l");
            // The removal and the new late.dcp went round FolderItem, so the snapshot still
            // reports gone.dcp with its old birth time and still counts 2.
            QVERIFY(gone.Exists());
            QCOMPARE(gone.CreationDate(), born);
            QCOMPARE(folder.Count(), 2);

            const FolderItem sub = folder.Child("sub");
            // A folder made through FolderItem is a change by the program, so the snapshot's
            // listing afterwards shows sub and also picks up the removal of gone.dcp and the
            // arrival of late.dcp.
            QVERIFY(sub.CreateAsFolder());
            QVERIFY(sub.Exists() && sub.Directory());
            QVERIFY(!gone.Exists());
            QVERIFY(!gone.CreationDate());
            QCOMPARE(childNames(folder), (QStringList { "kept.dcp", "late.dcp", "sub" }));
        }
        // With the snapshot ended, Delete, Exists and Count go to the file system again.
        QVERIFY(kept.Delete());
        QVERIFY(!kept.Exists());
        QCOMPARE(childNames(folder), (QStringList { "late.dcp", "sub" }));
    }

    // A later snapshot may take a folder's listing again, but only while
    // nothing in the folder changed: each change made behind the program's
    // back between two snapshots shows in the second.
    void laterSnapshotSeesChangesBehindTheProgram_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none") << "none" << QStringList { "a.dcp", "b.dcp" };
        QTest::newRow("file added") << "add" << QStringList { "a.dcp", "b.dcp", "c.dcp" };
        QTest::newRow("file removed") << "remove" << QStringList { "b.dcp" };
        QTest::newRow("file renamed over another") << "rename over" << QStringList { "a.dcp" };
        QTest::newRow("folder above moved, another put in its place")
            << "replace folder" << QStringList { "z.dcp" };
    }

    void laterSnapshotSeesChangesBehindTheProgram()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, names);
        // One folder per row, named after the change, e.g. "watched-add", so no row can see a
        // listing left by another.
        const FolderItem above = fresh(qPrintable("watched-" + change));
        const FolderItem folder = above.Child("profiles");
        QVERIFY(folder.CreateAsFolder());
        write(folder.Child("b.dcp"), "b");
        // Born in another millisecond than b.dcp, so that a stale birth time shows.
        const QDateTime bBorn = QFileInfo(folder.Child("b.dcp").NativePath()).birthTime();
        // Removing before writing makes each pass a new file with a new birth time instead of
        // rewriting the old one.
        do {
            std::filesystem::remove(folder.Child("a.dcp").path());
            write(folder.Child("a.dcp"), "a");
        } while (QFileInfo(folder.Child("a.dcp").NativePath()).birthTime() == bBorn);
        {
            // This first snapshot records the listing and a.dcp's birth time, which the second
            // snapshot must not carry over once the folder has changed.
            const FileSystemSnapshot snapshot;
            QCOMPARE(childNames(folder), (QStringList { "a.dcp", "b.dcp" }));
            QVERIFY(folder.Child("a.dcp").CreationDate());
        }

        const std::filesystem::path path = folder.path();
        if (change == "add") {
            write(folder.Child("c.dcp"), "c");
        } else if (change == "remove") {
            std::filesystem::remove(path / "a.dcp");
        } else if (change == "rename over") {
            // a.dcp is now b.dcp's file, with b.dcp's birth time, which is why the two were given
            // different birth times above.
            std::filesystem::rename(path / "b.dcp", path / "a.dcp");
        } else if (change == "replace folder") {
            // The whole folder above moves to "-old", and a new profiles folder holding only z.dcp
            // takes the same path.
            std::filesystem::rename(above.path(), above.path().string() + "-old");
            std::filesystem::create_directories(path);
            write(folder.Child("z.dcp"), "z");
        }

        // Each birth time is checked against QFileInfo read now, so a listing or birth time kept
        // from the first snapshot fails the comparison.
        const FileSystemSnapshot snapshot;
        QCOMPARE(childNames(folder), names);
        for (const QString &name : names) {
            const FolderItem file = folder.Child(name);
            QVERIFY(file.Exists());
            QCOMPARE(file.CreationDate(), std::optional(QFileInfo(file.NativePath()).birthTime()));
        }
        // a.dcp must exist exactly when the new listing has it: it is gone after "remove" and
        // "replace folder" and present, as b.dcp's file, after "rename over".
        QCOMPARE(folder.Child("a.dcp").Exists(), names.contains("a.dcp"));
    }

    // Timestamps that tick coarsely leave a folder changed twice within one tick
    // looking unchanged; the count must still answer the folder as it is.
    void countSeesChangesWithinOneTimestampTick_data()
    {
        QTest::addColumn<bool>("inSnapshots");
        QTest::newRow("plain") << false;
        QTest::newRow("each step in a snapshot") << true;
    }

    void countSeesChangesWithinOneTimestampTick()
    {
        QFETCH(bool, inSnapshots);
        const std::filesystem::path top = root().path() / "coarse";
        TmpfsMount mount(top, 0, "ramfs");
        if (!mount.mounted())
            QSKIP("mounting a file system with coarse timestamps needs root");
        // In the snapshot row each Count() gets a snapshot of its own that ends with the call, so
        // every step is read as a new snapshot would read it.
        const auto counted = [inSnapshots](const FolderItem &folder) {
            std::optional<FileSystemSnapshot> snapshot;
            if (inSnapshots)
                snapshot.emplace();
            return folder.Count();
        };
        // Two hundred runs in new folders make it likely that some changes land within one
        // timestamp tick.
        for (int run = 0; run < 200; ++run) {
            const FolderItem folder(top / std::to_string(run));
            const FolderItem away(top / (std::to_string(run) + "-away"));
            QVERIFY(folder.CreateAsFolder() && away.CreateAsFolder());
            write(folder.Child("a.dcp"), "a");
            QCOMPARE(counted(folder), 1);
            write(folder.Child("b.dcp"), "b");
            QCOMPARE(counted(folder), 2);
            // "a.dcp" sorts first, so the second item is b.dcp.
            QCOMPARE(folder.Item(2).Name(), QStringLiteral("b.dcp"));

            // Emptied downwards, as the move out of an older folder does.
            for (int i = counted(folder); i >= 1; --i)
                QVERIFY(folder.Item(i).MoveFileTo(away.Child(folder.Item(i).Name())));
            // Both folders changed quickly, so their timestamps may be unchanged, yet the emptied
            // folder must count 0 and the other 2.
            QCOMPARE(counted(folder), 0);
            QCOMPARE(counted(away), 2);
        }
    }

    void itemWithoutCountReadsTheFolder()
    {
        const FolderItem folder = fresh("uncounted");
        write(folder.Child("a.dcp"), "a");
        QCOMPARE(folder.Count(), 1);
        write(folder.Child("0.dcp"), "0");
        // Another item for the same folder has no listing of its own yet.
        const FolderItem same(folder.path());
        // Item() without a Count() on this item still reads the folder now, so 0.dcp, written
        // after folder's count, comes first.
        QCOMPARE(same.Item(1).Name(), QStringLiteral("0.dcp"));
        QCOMPARE(same.Item(2).Name(), QStringLiteral("a.dcp"));
        // Item() on a folder that does not exist gives the nil item.
        QVERIFY(root().Child("absent").Item(1).isNull());
    }

    void keepsNamesThatAreNotUtf8()
    {
        const FolderItem folder = fresh("bytes");
        const std::string raw = "caf\xe9.dcp"; // Latin-1, not UTF-8
        // Built from the path's bytes, since only a std::filesystem path here carries the byte
        // 0xE9 as it is.
        write(FolderItem(folder.path() / raw), "profile");
        QCOMPARE(folder.Count(), 1);
        const FolderItem item = folder.Item(1);
        // The listed name must keep the raw bytes, not a converted form.
        QCOMPARE(item.path().filename().native(), raw);
        QVERIFY(item.Exists());

        const FolderItem target = fresh("bytes-moved");
        // ChildNamedAs joins the other item's name bytes to this folder; on the nil item it gives
        // nil.
        QCOMPARE(target.ChildNamedAs(item).path(), target.path() / raw);
        QVERIFY(FolderItem().ChildNamedAs(item).isNull());
        QVERIFY(item.MoveFileTo(target.ChildNamedAs(item)));
        QCOMPARE(contents(FolderItem(target.path() / raw)), QByteArray("profile"));
        // The move takes the file out of the source folder, so its listing is empty.
        QCOMPARE(folder.Count(), 0);
    }

    void fileUrlsKeepTheBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("validUtf8");
        QTest::newRow("plain") << QByteArray("plain.dcp") << true;
        QTest::newRow("URL delimiters") << QByteArray("a b #1%?[x]@;=.dcp") << true;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.dcp") << true;
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.dcp") << false;
        QTest::newRow("Latin-1 and delimiters") << QByteArray("%E9 \xe9#?.dcp") << false;
        QTest::newRow("cut UTF-8 sequence") << QByteArray("caf\xc3.dcp") << false;
    }

    void fileUrlsKeepTheBytes()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, validUtf8);
        const FolderItem item(fresh("urls").path() / name.toStdString());
        write(item, "profile");
        // The URL must be a local file URL for the round trips below.
        const QUrl url = item.fileUrl();
        QVERIFY(url.isLocalFile());

        // As another program receives it: the URL's text, or a uri-list of a drag.
        QMimeData sent;
        sent.setUrls({ url });
        QMimeData received;
        // Only the uri-list bytes cross to a new QMimeData, as they would reach another program in
        // a drop.
        received.setData(QStringLiteral("text/uri-list"), sent.data(QStringLiteral("text/uri-list")));
        QCOMPARE(received.urls().size(), 1);
        // The URL itself, its text parsed again, and the URL read back from the uri-list must each
        // lead to the same path bytes and contents.
        for (const QUrl &handed : { url, QUrl(url.toString()), received.urls().constFirst() }) {
            const FolderItem back = FolderItem::fromFileUrl(handed);
            QCOMPARE(pathBytes(back), pathBytes(item));
            QCOMPARE(contents(back), QByteArray("profile"));
        }
        // A QString path carries exactly the names that are valid UTF-8.
        QCOMPARE(url == QUrl::fromLocalFile(item.NativePath()), validUtf8);
        // For the Latin-1 rows, the URL made from NativePath() differs, and fromQString of that
        // path finds no file.
        QCOMPARE(FolderItem::fromQString(item.NativePath()).Exists(), validUtf8);
    }

    void fromFileUrlTakesLocalFilesOnly_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("path"); // empty for the nil item
        // %E9 becomes the single byte 0xE9, not the UTF-8 form of é; "localhost" counts as local,
        // while another host, another scheme, a relative URL and an encoded NUL give the nil item.
        QTest::newRow("encoded byte") << QUrl("file:///tmp/caf%E9.dcp") << QByteArray("/tmp/caf\xe9.dcp");
        QTest::newRow("localhost") << QUrl("file://localhost/tmp/a.dcp") << QByteArray("/tmp/a.dcp");
        QTest::newRow("no URL") << QUrl() << QByteArray();
        QTest::newRow("web address") << QUrl("https://example.com/a.dcp") << QByteArray();
        QTest::newRow("remote host") << QUrl("file://server/tmp/a.dcp") << QByteArray();
        QTest::newRow("relative") << QUrl("file:a.dcp") << QByteArray();
        QTest::newRow("NUL byte") << QUrl("file:///tmp/a%00.dcp") << QByteArray();
    }

    void fromFileUrlTakesLocalFilesOnly()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, path);
        QCOMPARE(pathBytes(FolderItem::fromFileUrl(url)), path);
    }

    void launchHandsTheBytesToTheOpener()
    {
        const FolderItem item(fresh("launch").path() / "caf\xe9.dcp");
        write(item, "profile");
        QList<QUrl> opened;
        // The opener records each URL and answers true at once; setOpener({}) afterwards removes
        // it.
        Desktop::setOpener([&opened](const QUrl &url, const Desktop::Answer &answer) {
            opened << url;
            answer(true);
        });
        QList<bool> answers;
        const QObject context;
        const auto noteAnswer = [&answers](bool launched) { answers << launched; };
        item.Launch(&context, noteAnswer);
        // A file that does not exist answers false and never reaches the opener, so only one URL
        // is recorded.
        item.Parent().Child("absent.dcp").Launch(&context, noteAnswer);
        Desktop::setOpener({});
        QCOMPARE(answers, QList<bool>({ true, false }));
        QCOMPARE(opened.size(), 1);
        // The byte 0xE9 goes out percent-encoded as %E9, not as the UTF-8 %C3%A9.
        QVERIFY(opened.constFirst().toEncoded().endsWith("/caf%E9.dcp"));
        QCOMPARE(pathBytes(FolderItem::fromFileUrl(opened.constFirst())), pathBytes(item));
    }

    void movesAndCopiesNeverReplace()
    {
        const FolderItem folder = fresh("noreplace");
        const FolderItem mine = folder.Child("mine.dcp");
        const FolderItem theirs = folder.Child("theirs.dcp");
        write(mine, "mine");
        write(theirs, "theirs");

        // Moving, copying or renaming onto an existing name fails, leaving both files' contents
        // and the renamed item as they were.
        QVERIFY(!mine.MoveFileTo(theirs));
        QVERIFY(!mine.CopyFileTo(theirs));
        FolderItem renamed = mine;
        QVERIFY(!renamed.setName("theirs.dcp"));
        QCOMPARE(renamed, mine);
        QCOMPARE(contents(mine), QByteArray("mine"));
        QCOMPARE(contents(theirs), QByteArray("theirs"));

        // A rename to a free name succeeds, updates the item's name and leaves nothing under the
        // old one.
        QVERIFY(renamed.setName("new name.dcp"));
        QCOMPARE(renamed.Name(), QStringLiteral("new name.dcp"));
        QVERIFY(!mine.Exists());
        QVERIFY(renamed.CopyFileTo(folder.Child("copy.dcp")));
        QCOMPARE(contents(folder.Child("copy.dcp")), QByteArray("mine"));
        // A name containing "/" is refused.
        QVERIFY(!renamed.setName("a/b"));
    }

    void movesAcrossFileSystems()
    {
        QTemporaryDir other(QStringLiteral("/dev/shm/velmora-XXXXXX"));
        struct stat here {}, there {};
        // Skipped when the second temporary folder cannot be made or lies on the same device
        // (equal st_dev) as the test's folder.
        if (!other.isValid() || ::stat(m_dir.path().toLocal8Bit(), &here) != 0
            || ::stat(other.path().toLocal8Bit(), &there) != 0 || here.st_dev == there.st_dev)
            QSKIP("no second file system to move to");
        const FolderItem source = fresh("crossing").Child("p.dcp");
        write(source, QByteArray(200000, 'x'));
        const FolderItem target = FolderItem::fromQString(other.path()).Child("p.dcp");
        // Across devices the move must carry all 200000 bytes and remove the source.
        QVERIFY(source.MoveFileTo(target));
        QVERIFY(!source.Exists());
        QCOMPARE(contents(target), QByteArray(200000, 'x'));

        write(source, "again");
        // The target now exists, so the no-replace rule holds across file systems too and the
        // source keeps "again".
        QVERIFY(!source.MoveFileTo(target));
        QCOMPARE(contents(source), QByteArray("again"));
    }

    void deletesOnlyEmptyFolders()
    {
        const FolderItem folder = fresh("deleting");
        write(folder.Child("keep.dcp"), "k");
        // Delete refuses a folder that still has an entry and leaves that entry in place.
        QVERIFY(!folder.Delete());
        QVERIFY(folder.Child("keep.dcp").Exists());
        QVERIFY(folder.Child("keep.dcp").Delete());
        QVERIFY(folder.Delete());
        QVERIFY(!folder.Exists());
    }

    void writesAtomicallyKeepingPermissions()
    {
        const FolderItem file = fresh("atomic").Child("settings");
        write(file, "old");
        // 0600 is set explicitly so the check below shows whether the replaced file kept the mode.
        QVERIFY(::chmod(file.path().c_str(), 0600) == 0);
        QVERIFY(FileOperations::writeAtomically(file.path(), "new"));
        QCOMPARE(contents(file), QByteArray("new"));
        struct stat info {};
        QVERIFY(::stat(file.path().c_str(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        // Only one entry in the folder, so no temporary file is left beside settings.
        QCOMPARE(file.Parent().Count(), 1);

        // A missing parent folder makes writeAtomically fail.
        QVERIFY(!FileOperations::writeAtomically(root().Child("absent").Child("x").path(), "x"));
    }
};

QTEST_GUILESS_MAIN(FolderItemTest)
#include "tst_folderitem.moc"
