// Imports by drop on the main window's list: which dropped files are copied
// and which refused and reported, the refresh before the report, drops that
// are ignored, names that are not valid UTF-8, a dropped folder that holds
// the active folder, a dropped folder that holds a link to itself, dropped
// links and special files, a folder swapped for a link during the walk,
// folders the walk cannot enter, a profile deeper than the system's path
// limit, and the file-safety fault matrix with the message that names what
// could not be copied.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <stdio.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QMimeData>
#include <QTest>

#include "controls/cvpushbutton.h"
#include "core/localization.h"
#include "dcpwriter.h"
#include "deepfolders.h"
#include "filefault.h"
#include "fileinventory.h"
#include "framework/listbox.h"
#include "importreport.h"
#include "mainwindowfixture.h"
#include "modalanswers.h"
#include "opengate.h"
#include "permissionchecksforroot.h"
#include "resourcelimit.h"
#include "testmain.h"
#include "testutil.h"

namespace fs = std::filesystem;

namespace {

fs::path bytePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

void writeBytes(const fs::path &path, const QByteArray &content)
{
    fs::create_directories(path.parent_path());
    writeFile(path, content);
}

QByteArray readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// A profile named after where it lies, so two files of one name differ; any
// other file is text.
QByteArray contentFor(const QByteArray &relative)
{
    if (!relative.toLower().endsWith(".dcp"))
        return "notes about " + relative + "\n";
    return DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", relative, 17, 21).data();
}

// The names in a folder, as bytes; a missing folder has none.
std::set<QByteArray> namesIn(const fs::path &folder)
{
    std::set<QByteArray> names;
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error))
        names.insert(QByteArray::fromStdString(entry.path().filename().native()));
    return names;
}

// A file URL as a file manager writes it: the path's raw bytes, percent-encoded.
QUrl fileUrl(const fs::path &path)
{
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path.native()).toPercentEncoding("/"));
}

// A listening Unix socket at a path, closed with the object.
class UnixSocket
{
public:
    UnixSocket() = default;
    ~UnixSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UnixSocket(const UnixSocket &) = delete;
    UnixSocket &operator=(const UnixSocket &) = delete;

    bool bind(const fs::path &path)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof(address.sun_path))
            return false;
        std::strcpy(address.sun_path, path.c_str());
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0
            && ::listen(m_fd, 1) == 0;
    }

private:
    int m_fd = -1;
};

// Counts the drops the window's handler has finished, so a test can wait for one.
struct DropCounter
{
    explicit DropCounter(Listbox &list)
    {
        auto handler = list.DropObject;
        list.DropObject = [this, handler](DragItem &obj, int action) {
            handler(obj, action);
            ++finished;
        };
    }

    int finished = 0;
};

// Drops `urls` at the middle of the list as a file manager does (enter,
// move, drop) and waits until the window's handler has run.
void dropOn(Listbox &list, DropCounter &counter, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    QWidget *target = list.viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QVERIFY2(enter.isAccepted(), "the list takes the drag");
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QVERIFY(move.isAccepted());
    const int before = counter.finished;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(counter.finished, before + 1);
}

// What a report showed: its rows, and how many rows the main list had then.
struct SeenReport
{
    bool shown = false;
    QStringList rows;
    int listRows = -1;
};

ModalAnswers::Answer answerReport(SeenReport &seen, const Listbox &mainList)
{
    return onReport([&seen, &mainList](InstallationStatus &report) {
        seen.shown = true;
        seen.listRows = mainList.ListCount();
        for (int row = 0; row < report.notInstalled->ListCount(); ++row)
            seen.rows.append(report.notInstalled->Cell(row, 0));
        QTest::mouseClick(report.okButton, Qt::LeftButton, {}, report.okButton->rect().center());
    });
}

} // namespace

class TestVelmoraWindowImport : public QObject
{
    Q_OBJECT

private slots:
    void drop_data();
    void drop();
    void ignoredWithoutActiveFolder_data();
    void ignoredWithoutActiveFolder();
    void ownCopiesAreNotRefused();
    void folderLinkedToItselfEnds();
    void linksAndSpecialFiles_data();
    void linksAndSpecialFiles();
    void folderSwappedForLink_data();
    void folderSwappedForLink();
    void unreadableFolderIsTold_data();
    void unreadableFolderIsTold();
    void profileDeeperThanPathLimit();
    void faultMatrix_data();
    void faultMatrix();
};

void TestVelmoraWindowImport::drop_data()
{
    using Names = QByteArrayList;
    // Files under the drop folder; those already in the two profile folders;
    // what is dropped ("." the drop folder itself, a URL with a scheme as it
    // stands); which of the files land in the active folder; the report's rows.
    QTest::addColumn<Names>("files");
    QTest::addColumn<Names>("active");
    QTest::addColumn<Names>("disabled");
    QTest::addColumn<Names>("dropped");
    QTest::addColumn<Names>("copied");
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("one new file") << Names { "new.dcp" } << Names {} << Names {} << Names { "new.dcp" }
                                  << Names { "new.dcp" } << QStringList {};
    QTest::newRow("name taken in the disabled folder")
        << Names { "Taken.dcp" } << Names {} << Names { "Taken.dcp" } << Names { "Taken.dcp" } << Names {}
        << QStringList { "Taken.dcp" };
    QTest::newRow("name taken in the active folder")
        << Names { "Taken.dcp" } << Names { "Taken.dcp" } << Names {} << Names { "Taken.dcp" } << Names {}
        << QStringList { "Taken.dcp" };
    QTest::newRow("folder tree with three profiles and a text file")
        << Names { "tree/a.dcp", "tree/sub/b.dcp", "tree/sub/deeper/c.dcp", "tree/sub/notes.txt" } << Names {}
        << Names {} << Names { "tree" } << Names { "tree/a.dcp", "tree/sub/b.dcp", "tree/sub/deeper/c.dcp" }
        << QStringList {};
    QTest::newRow("suffix in any letter case")
        << Names { "LOUD.DCP", "Mixed.Dcp" } << Names {} << Names {} << Names { "LOUD.DCP", "Mixed.Dcp" }
        << Names { "LOUD.DCP", "Mixed.Dcp" } << QStringList {};
    QTest::newRow("a file together with its own folder")
        << Names { "set/p.dcp" } << Names {} << Names {} << Names { "set/p.dcp", "set" } << Names { "set/p.dcp" }
        << QStringList { "p.dcp" };
    QTest::newRow("two files of one name from two folders")
        << Names { "one/same.dcp", "two/same.dcp" } << Names {} << Names {}
        << Names { "one/same.dcp", "two/same.dcp" } << Names { "one/same.dcp" } << QStringList { "same.dcp" };
    QTest::newRow("refused names in the order found")
        << Names { "x/a.dcp", "x/b.dcp", "x/c.dcp" } << Names { "b.dcp" } << Names { "a.dcp" } << Names { "." }
        << Names { "x/c.dcp" } << QStringList { "a.dcp", "b.dcp" };
    QTest::newRow("only a text file") << Names { "readme.txt" } << Names {} << Names {} << Names { "readme.txt" }
                                      << Names {} << QStringList {};
    QTest::newRow("a web address among the files")
        << Names { "new.dcp" } << Names {} << Names {} << Names { "new.dcp", "https://example.com/web.dcp" }
        << Names { "new.dcp" } << QStringList {};
    QTest::newRow("name not valid UTF-8") << Names { "caf\xe9.dcp" } << Names {} << Names {}
                                          << Names { "caf\xe9.dcp" } << Names { "caf\xe9.dcp" } << QStringList {};
}

void TestVelmoraWindowImport::drop()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArrayList, active);
    QFETCH(QByteArrayList, disabled);
    QFETCH(QByteArrayList, dropped);
    QFETCH(QByteArrayList, copied);
    QFETCH(QStringList, reported);

    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const fs::path activeFolder = bytePath(fixture.activeFolder());
    const fs::path disabledFolder = bytePath(fixture.disabledFolder());
    const fs::path dropFolder = bytePath(fixture.home().path()) / "drop";
    for (const QByteArray &name : active)
        writeBytes(activeFolder / name.toStdString(), contentFor("active " + name));
    for (const QByteArray &name : disabled)
        writeBytes(disabledFolder / name.toStdString(), contentFor("disabled " + name));
    for (const QByteArray &file : files)
        writeBytes(dropFolder / file.toStdString(), contentFor(file));
    VelmoraWindow *window = fixture.open();
    // Put there behind the window's back: shown once the drop refreshes the list.
    writeBytes(activeFolder / "behind.dcp", contentFor("behind.dcp"));

    const std::set<QByteArray> activeBefore = namesIn(activeFolder);
    const std::set<QByteArray> disabledBefore = namesIn(disabledFolder);
    QList<QUrl> urls;
    for (const QByteArray &item : dropped)
        urls.append(item.contains("://") ? QUrl::fromEncoded(item) : fileUrl(dropFolder / item.toStdString()));

    DropCounter counter(*window->ProfileList);
    SeenReport seen;
    const ModalAnswers answers({ answerReport(seen, *window->ProfileList) });
    dropOn(*window->ProfileList, counter, urls);
    if (QTest::currentTestFailed())
        return;

    std::set<QByteArray> expected = activeBefore;
    for (const QByteArray &file : copied) {
        const QByteArray name = file.mid(file.lastIndexOf('/') + 1);
        expected.insert(name);
        QCOMPARE(readBytes(activeFolder / name.toStdString()), contentFor(file));
    }
    QCOMPARE(namesIn(activeFolder), expected);
    for (const QByteArray &name : active)
        QCOMPARE(readBytes(activeFolder / name.toStdString()), contentFor("active " + name));
    QCOMPARE(namesIn(disabledFolder), disabledBefore);
    for (const QByteArray &file : files)
        QCOMPARE(readBytes(dropFolder / file.toStdString()), contentFor(file));

    const auto isProfile = [](const QByteArray &name) { return name.toLower().endsWith(".dcp"); };
    const int profiles = int(std::count_if(expected.begin(), expected.end(), isProfile)
                             + std::count_if(disabledBefore.begin(), disabledBefore.end(), isProfile));
    QCOMPARE(window->ProfileList->ListCount(), profiles);
    QCOMPARE(seen.shown, !reported.isEmpty());
    QCOMPARE(seen.rows, reported);
    if (seen.shown)
        QCOMPARE(seen.listRows, profiles);
}

void TestVelmoraWindowImport::ignoredWithoutActiveFolder_data()
{
    QTest::addColumn<bool>("foundAtOpening");
    QTest::newRow("never found") << false;
    QTest::newRow("gone since the opening") << true;
}

void TestVelmoraWindowImport::ignoredWithoutActiveFolder()
{
    QFETCH(bool, foundAtOpening);
    MainWindowFixture fixture;
    if (foundAtOpening)
        fixture.makeProfileFolders();
    fixture.addProfile(fixture.disabledFolder(), QStringLiteral("taken.dcp"), "Velmora X1", "Taken");
    const fs::path dropFolder = bytePath(fixture.home().path()) / "drop";
    writeBytes(dropFolder / "new.dcp", contentFor("new.dcp"));
    writeBytes(dropFolder / "taken.dcp", contentFor("taken.dcp"));
    VelmoraWindow *window = fixture.open();
    const int rowsBefore = window->ProfileList->ListCount();
    const fs::path activeFolder = bytePath(fixture.activeFolder());
    // Found or not, there is no active folder to copy into at the drop.
    if (foundAtOpening)
        fs::rename(activeFolder, activeFolder.parent_path() / "CameraProfiles moved");
    else
        fs::create_directories(activeFolder);

    DropCounter counter(*window->ProfileList);
    SeenReport seen;
    const ModalAnswers answers({ answerReport(seen, *window->ProfileList) });
    dropOn(*window->ProfileList, counter, { fileUrl(dropFolder / "new.dcp"), fileUrl(dropFolder / "taken.dcp") });
    if (QTest::currentTestFailed())
        return;

    QVERIFY(!seen.shown);
    QCOMPARE(window->ProfileList->ListCount(), rowsBefore);
    QCOMPARE(namesIn(activeFolder), std::set<QByteArray> {});
    QCOMPARE(namesIn(activeFolder.parent_path() / "CameraProfiles moved"), std::set<QByteArray> {});
    QVERIFY(window->isVisible());
}

// A dropped folder that holds the active folder: the walk meets there the
// copy it made of a profile found before, which is no candidate again, while
// what lay in the profile folders before the drop, and another file of the
// name imported, is refused as ever.
void TestVelmoraWindowImport::ownCopiesAreNotRefused()
{
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const fs::path dataFolder = bytePath(fixture.home().dataHome());
    const fs::path activeFolder = bytePath(fixture.activeFolder());
    // Walked in this order: before the active folder, in it, after it.
    writeBytes(dataFolder / "Aardvark" / "new.dcp", contentFor("Aardvark/new.dcp"));
    writeBytes(activeFolder / "old.dcp", contentFor("old.dcp"));
    writeBytes(bytePath(fixture.disabledFolder()) / "off.dcp", contentFor("off.dcp"));
    writeBytes(dataFolder / "Zoo" / "new.dcp", contentFor("Zoo/new.dcp"));
    VelmoraWindow *window = fixture.open();

    DropCounter counter(*window->ProfileList);
    SeenReport seen;
    const ModalAnswers answers({ answerReport(seen, *window->ProfileList) });
    dropOn(*window->ProfileList, counter, { fileUrl(dataFolder) });
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(namesIn(activeFolder), (std::set<QByteArray> { "new.dcp", "old.dcp" }));
    QCOMPARE(readBytes(activeFolder / "new.dcp"), contentFor("Aardvark/new.dcp"));
    QCOMPARE(seen.rows, (QStringList { "old.dcp", "off.dcp", "new.dcp" }));
    QCOMPARE(answers.messages(), QStringList {});
    QCOMPARE(window->ProfileList->ListCount(), 3);
}

void TestVelmoraWindowImport::folderLinkedToItselfEnds()
{
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const fs::path loop = bytePath(fixture.home().path()) / "loop";
    writeBytes(loop / "a.dcp", contentFor("a.dcp"));
    writeBytes(loop / "sub" / "b.dcp", contentFor("b.dcp"));
    fs::create_directory_symlink(".", loop / "self");
    fs::create_directory_symlink("..", loop / "sub" / "up");
    VelmoraWindow *window = fixture.open();

    DropCounter counter(*window->ProfileList);
    SeenReport seen;
    const ModalAnswers answers({ answerReport(seen, *window->ProfileList) });
    dropOn(*window->ProfileList, counter, { fileUrl(loop) });
    if (QTest::currentTestFailed())
        return;

    const fs::path activeFolder = bytePath(fixture.activeFolder());
    QCOMPARE(namesIn(activeFolder), (std::set<QByteArray> { "a.dcp", "b.dcp" }));
    QVERIFY(!seen.shown);
    QCOMPARE(window->ProfileList->ListCount(), 2);
}

void TestVelmoraWindowImport::linksAndSpecialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inFolder"); // dropped in its folder rather than by itself
    QTest::addColumn<bool>("taken"); // a profile of its name lies in the disabled folder
    QTest::addColumn<QString>("reason"); // why the copy failed; empty when copied or refused
    QTest::newRow("link to a profile file") << "link to a profile" << false << false << QString();
    QTest::newRow("link that leads nowhere")
        << "dangling link" << false << false << Localization::klFileNotFoundReason();
    QTest::newRow("link that leads nowhere, in a dropped folder, of a taken name")
        << "dangling link" << true << true << QString();
    QTest::newRow("link to a FIFO") << "link to a FIFO" << false << false << Localization::klNotARegularFileReason();
    QTest::newRow("link to a device") << "link to a device" << false << false
                                      << Localization::klNotARegularFileReason();
    QTest::newRow("FIFO") << "FIFO" << false << false << Localization::klNotARegularFileReason();
    QTest::newRow("socket") << "socket" << false << false << Localization::klNotARegularFileReason();
}

// A dropped link to a profile file brings in the file it leads to, under the
// link's name; whatever is no regular file is told, and never opened. Of a
// taken name, even a link that leads nowhere is refused.
void TestVelmoraWindowImport::linksAndSpecialFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, inFolder);
    QFETCH(bool, taken);
    QFETCH(QString, reason);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    if (taken)
        fixture.addProfile(fixture.disabledFolder(), QStringLiteral("Dropped.dcp"), "Velmora X1", "Taken");
    const fs::path dropFolder = bytePath(fixture.home().path()) / "drop";
    const fs::path real = bytePath(fixture.home().path()) / "kept" / "real profile.bin";
    const fs::path dropped = dropFolder / "Dropped.dcp";
    fs::create_directories(dropFolder);
    writeBytes(real, contentFor("real profile.dcp"));
    if (kind == "link to a profile" || kind == "dangling link")
        fs::create_symlink(real, dropped);
    if (kind == "dangling link")
        fs::remove(real);
    if (kind == "link to a FIFO" || kind == "FIFO")
        QVERIFY(::mkfifo((kind == "FIFO" ? dropped : fs::path(real).replace_extension("fifo")).c_str(), 0644) == 0);
    if (kind == "link to a FIFO")
        fs::create_symlink(fs::path(real).replace_extension("fifo"), dropped);
    if (kind == "link to a device")
        fs::create_symlink("/dev/zero", dropped);
    UnixSocket socket;
    if (kind == "socket")
        QVERIFY(socket.bind(dropped));
    VelmoraWindow *window = fixture.open();

    DropCounter counter(*window->ProfileList);
    SeenReport seen;
    const ModalAnswers answers({ answerReport(seen, *window->ProfileList) });
    dropOn(*window->ProfileList, counter, { fileUrl(inFolder ? dropFolder : dropped) });
    if (QTest::currentTestFailed())
        return;

    const fs::path activeFolder = bytePath(fixture.activeFolder());
    QCOMPARE(seen.rows, taken ? QStringList { "Dropped.dcp" } : QStringList {});
    if (taken) {
        QCOMPARE(namesIn(activeFolder), std::set<QByteArray> {});
        QCOMPARE(answers.messages(), QStringList {});
    } else if (reason.isEmpty()) {
        QCOMPARE(namesIn(activeFolder), std::set<QByteArray> { "Dropped.dcp" });
        QVERIFY(!fs::is_symlink(activeFolder / "Dropped.dcp"));
        QCOMPARE(readBytes(activeFolder / "Dropped.dcp"), contentFor("real profile.dcp"));
        QCOMPARE(answers.messages(), QStringList {});
        QCOMPARE(window->ProfileList->ListCount(), 1);
    } else {
        QCOMPARE(namesIn(activeFolder), std::set<QByteArray> {});
        QCOMPARE(answers.messages(),
                 QStringList { Localization::klDNGProfileImportFailedMessage() + "\n\nDropped.dcp: " + reason });
    }
}

void TestVelmoraWindowImport::folderSwappedForLink_data()
{
    QTest::addColumn<QByteArray>("swappedAt"); // the folder whose opening sets off the swap
    QTest::addColumn<QByteArrayList>("copied");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("as it is entered") << QByteArray("x") << QByteArrayList { "first.dcp", "own.dcp" }
                                      << QStringList {};
    QTest::newRow("after the listing, before it is entered")
        << QByteArray("a") << QByteArrayList { "first.dcp" }
        << QStringList { Localization::klDNGProfileImportFailedMessage() + "\n\ndrop/x: "
                         + QString::fromLocal8Bit(std::strerror(ENOTDIR)) };
}

// The folder x of a dropped folder changes places with a link to a folder
// outside: the walk enters x by the handle it opened, never through the
// link, or tells that x could not be entered; nothing outside comes in.
void TestVelmoraWindowImport::folderSwappedForLink()
{
    QFETCH(QByteArray, swappedAt);
    QFETCH(QByteArrayList, copied);
    QFETCH(QStringList, messages);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const fs::path home = bytePath(fixture.home().path());
    const fs::path dropFolder = home / "drop";
    writeBytes(dropFolder / "a" / "first.dcp", contentFor("first.dcp"));
    writeBytes(dropFolder / "x" / "y" / "own.dcp", contentFor("own.dcp"));
    writeBytes(home / "outside" / "y" / "outside.dcp", contentFor("outside.dcp"));
    fs::create_directory_symlink(home / "outside", home / "link");
    VelmoraWindow *window = fixture.open();
    bool exchanged = false;
    const OpenGate gate(
        fixture.home().path() + "/drop",
        [&](const std::string &opened) {
            if (opened == (dropFolder / swappedAt.toStdString()).native() && !exchanged)
                exchanged = ::renameat2(AT_FDCWD, (dropFolder / "x").c_str(), AT_FDCWD, (home / "link").c_str(),
                                        RENAME_EXCHANGE)
                    == 0;
        },
        OpenGate::Folders::Held);
    if (!gate.isValid())
        QSKIP("needs the right to watch file opens (root)");

    DropCounter counter(*window->ProfileList);
    const ModalAnswers answers;
    dropOn(*window->ProfileList, counter, { fileUrl(dropFolder) });
    if (QTest::currentTestFailed())
        return;

    QVERIFY(exchanged);
    const fs::path activeFolder = bytePath(fixture.activeFolder());
    QCOMPARE(namesIn(activeFolder), std::set<QByteArray>(copied.begin(), copied.end()));
    for (const QByteArray &name : copied)
        QCOMPARE(readBytes(activeFolder / name.toStdString()), contentFor(name));
    QCOMPARE(answers.messages(), messages);
}

void TestVelmoraWindowImport::unreadableFolderIsTold_data()
{
    QTest::addColumn<QByteArray>("locked"); // made unreadable, below the dropped folder's parent
    QTest::addColumn<QByteArrayList>("copied");
    QTest::newRow("deep in the dropped folder") << QByteArray("Shoot/2019/locked")
                                                << QByteArrayList { "a.dcp", "b.dcp", "z.dcp" };
    QTest::newRow("the dropped folder itself") << QByteArray("Shoot") << QByteArrayList {};
}

// A folder that cannot be read is told with its reason after the import,
// which brings in everything else. It is named by its path from the dropped
// folder on, so that it can be found in a deep tree.
void TestVelmoraWindowImport::unreadableFolderIsTold()
{
    QFETCH(QByteArray, locked);
    QFETCH(QByteArrayList, copied);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const fs::path home = bytePath(fixture.home().path());
    for (const char *file : { "a.dcp", "2019/b.dcp", "2019/locked/hidden.dcp", "z.dcp" })
        writeBytes(home / "Shoot" / file, contentFor(file));
    VelmoraWindow *window = fixture.open();
    const PermissionChecksForRoot checks;
    if (!checks.active())
        QSKIP("needs permission checks, which root cannot have here");
    fs::permissions(home / locked.toStdString(), fs::perms::none);

    DropCounter counter(*window->ProfileList);
    const ModalAnswers answers;
    dropOn(*window->ProfileList, counter, { fileUrl(home / "Shoot") });
    fs::permissions(home / locked.toStdString(), fs::perms::owner_all);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(namesIn(bytePath(fixture.activeFolder())), std::set<QByteArray>(copied.begin(), copied.end()));
    QCOMPARE(window->ProfileList->ListCount(), copied.size());
    QCOMPARE(answers.messages(), QStringList { Localization::klDNGProfileImportFailedMessage() + "\n\n"
                                               + QString::fromLatin1(locked) + ": "
                                               + Localization::klPermissionDeniedReason() });
}

// Profiles thousands of folders down, where no path reaches, are imported
// under the common limit on open files, and so is what lies after them.
void TestVelmoraWindowImport::profileDeeperThanPathLimit()
{
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const fs::path dropFolder = bytePath(fixture.home().path()) / "drop";
    fs::create_directories(dropFolder);
    constexpr int depth = 3000;
    const DeepFolders chain(dropFolder, depth, "d");
    QVERIFY(chain.isValid());
    QVERIFY(chain.path(depth).native().size() > 4096);
    // Each after the folder that leads further down, in listing order.
    QVERIFY(chain.write(depth, "deep.dcp", contentFor("deep.dcp")));
    QVERIFY(chain.write(depth / 2, "middle.dcp", contentFor("middle.dcp")));
    QVERIFY(chain.write(0, "top.dcp", contentFor("top.dcp")));
    VelmoraWindow *window = fixture.open();

    DropCounter counter(*window->ProfileList);
    const ModalAnswers answers;
    {
        const ResourceLimit limit(RLIMIT_NOFILE, 1024);
        dropOn(*window->ProfileList, counter, { fileUrl(dropFolder) });
    }
    if (QTest::currentTestFailed())
        return;

    const fs::path activeFolder = bytePath(fixture.activeFolder());
    QCOMPARE(namesIn(activeFolder), (std::set<QByteArray> { "deep.dcp", "middle.dcp", "top.dcp" }));
    QCOMPARE(readBytes(activeFolder / "deep.dcp"), contentFor("deep.dcp"));
    QCOMPARE(window->ProfileList->ListCount(), 3);
    QCOMPARE(answers.messages(), QStringList {});
}

void TestVelmoraWindowImport::faultMatrix_data()
{
    QTest::addColumn<FileFault::Kind>("kind");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("reason"); // why the copy failed, told after the drop
    // The folders the file lies in below the drop folder, the first of them
    // dropped; empty: the file is dropped on its own.
    QTest::addColumn<QByteArray>("folders");
    QTest::newRow("no fault") << FileFault::NoFault << true << false << QString() << QByteArray();
    QTest::newRow("name taken") << FileFault::NameTaken << false << true << QString() << QByteArray();
    QTest::newRow("read-only active folder") << FileFault::ReadOnlyTarget << false << false
                                             << Localization::klPermissionDeniedReason() << QByteArray();
    QTest::newRow("read-only active folder, deep in a dropped folder")
        << FileFault::ReadOnlyTarget << false << false << Localization::klPermissionDeniedReason()
        << QByteArray("Shoot/2019");
    QTest::newRow("source gone") << FileFault::SourceGone << false << false << Localization::klFileNotFoundReason()
                                 << QByteArray();
    QTest::newRow("active folder on another file system")
        << FileFault::OtherFileSystem << true << false << QString() << QByteArray();
    QTest::newRow("full file system") << FileFault::FullFileSystem << false << false
                                      << Localization::klDiskFullReason() << QByteArray();
    QTest::newRow("full file system, deep in a dropped folder")
        << FileFault::FullFileSystem << false << false << Localization::klDiskFullReason()
        << QByteArray("Shoot/2019");
    QTest::newRow("250-byte name") << FileFault::LongName << true << false << QString() << QByteArray();
    QTest::newRow("name not UTF-8") << FileFault::NotUtf8Name << true << false << QString() << QByteArray();
}

void TestVelmoraWindowImport::faultMatrix()
{
    QFETCH(FileFault::Kind, kind);
    QFETCH(bool, copied);
    QFETCH(bool, reported);
    QFETCH(QString, reason);
    QFETCH(QByteArray, folders);
    MainWindowFixture fixture;
    const fs::path activeFolder = bytePath(fixture.activeFolder());
    const fs::path disabledFolder = bytePath(fixture.disabledFolder());
    const fs::path dropFolder = bytePath(fixture.home().path()) / "drop";
    const fs::path fileFolder = folders.isEmpty() ? dropFolder : dropFolder / folders.toStdString();
    FileFault fault(kind, activeFolder);
    if (!fault.available())
        QSKIP("this fault needs root");
    fixture.makeProfileFolders();
    writeBytes(activeFolder / "Existing.dcp", contentFor("Existing.dcp"));
    writeBytes(disabledFolder / "Disabled.dcp", contentFor("Disabled.dcp"));
    const std::string name = fault.fileName("Imported.dcp");
    const QByteArray content = contentFor("Imported.dcp");
    writeBytes(fileFolder / name, content);
    VelmoraWindow *window = fixture.open();

    fault.arm(fileFolder / name);
    const FileInventory before({ { QStringLiteral("active"), activeFolder },
                                 { QStringLiteral("disabled"), disabledFolder },
                                 { QStringLiteral("drop"), fileFolder } });
    FileInventory expected = before;
    if (copied)
        expected.put(QStringLiteral("active"), QByteArray::fromStdString(name), content);

    DropCounter counter(*window->ProfileList);
    SeenReport seen;
    const ModalAnswers answers({ answerReport(seen, *window->ProfileList) });
    const fs::path dropped = folders.isEmpty() ? fileFolder / name
                                               : dropFolder / folders.left(folders.indexOf('/')).toStdString();
    dropOn(*window->ProfileList, counter, { fileUrl(dropped) });
    if (QTest::currentTestFailed())
        return;

    const QString differences = before.retaken().differencesFrom(expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QCOMPARE(seen.shown, reported);
    if (reported)
        QCOMPARE(seen.rows, QStringList { QFile::decodeName(QByteArray::fromStdString(name)) });
    // A file found in a dropped folder is named by its path from there on.
    const std::string shown = folders.isEmpty() ? name : folders.toStdString() + '/' + name;
    const QString failure = Localization::klDNGProfileImportFailedMessage() + "\n\n" + QString::fromStdString(shown)
        + ": " + reason;
    QCOMPARE(answers.messages(), reason.isEmpty() ? QStringList {} : QStringList { failure });
}

VELMORA_TEST_MAIN(TestVelmoraWindowImport)
#include "tst_velmorawindowimport.moc"
