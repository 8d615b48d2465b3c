// The main window's delete, export, reload, profile-folder, user-manual, web
// site and About commands, on the real window over a throw-away home with a
// real trash in it, and the message that follows a command that could not do
// all it was asked. Modal dialogs are answered as they come up; the desktop
// opener is replaced to see what would be opened, or to refuse it.
#include <utility>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include "app/app.h"
#include "controls/cvpopupmenu.h"
#include "core/localization.h"
#include "dcpwriter.h"
#include "filefault.h"
#include "fileinventory.h"
#include "framework/listbox.h"
#include "mainwindowfixture.h"
#include "modalanswers.h"
#include "openedurls.h"
#include "testmain.h"
#include "testutil.h"
#include "trashcontents.h"
#include "windows/aboutwindow.h"
#include "windows/maker.h"

namespace fs = std::filesystem;

namespace {

// Converts a Qt path to a std::filesystem path through QFile::encodeName, so the path reaches the
// file system as the same bytes Qt itself would use, including names that are not valid UTF-8.
fs::path pathOf(const QString &text)
{
    return fs::path(QFile::encodeName(text).toStdString());
}

// Lists only plain files, hidden ones included, sorted by name, so two listings compare as equal
// QStringLists; subfolders are left out, and a folder that does not exist gives an empty list.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Five profiles in the active folder, two cameras, listed by profile name.
void addFiveProfiles(const MainWindowFixture &fixture)
{
    // The folders must exist before any profile is put in them. Sorted by profile name, the rows
    // are Blue One, Blue Two, Green, Red One, Red Two, so row 1 is blue-2.dcp and row 4 is
    // red-2.dcp.
    fixture.makeProfileFolders();
    fixture.addProfile(fixture.activeFolder(), "blue-1.dcp", "Camera B", "Blue One");
    fixture.addProfile(fixture.activeFolder(), "blue-2.dcp", "Camera B", "Blue Two");
    fixture.addProfile(fixture.activeFolder(), "green.dcp", "Camera A", "Green");
    fixture.addProfile(fixture.activeFolder(), "red-1.dcp", "Camera A", "Red One");
    fixture.addProfile(fixture.activeFolder(), "red-2.dcp", "Camera B", "Red Two");
}

// qFatal ends the whole run, not just one test, because every later step depends on the window
// listing what the fixture laid out.
VelmoraWindow *openWith(MainWindowFixture &fixture, int rows)
{
    VelmoraWindow *w = fixture.open();
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the main window did not become active");
    // The list may fill after the window shows, so the count is polled until it matches instead of
    // being read once.
    if (!QTest::qWaitFor([&] { return w->ProfileList->ListCount() == rows; }))
        qFatal("the main window did not list %d rows", rows);
    return w;
}

// Starts from ListIndex(-1) and then marks each given row. The tests rely on an empty `rows`
// leaving nothing selected.
void selectRows(Listbox *list, const QList<int> &rows)
{
    list->ListIndex(-1);
    for (int row : rows)
        list->Selected(row, true);
}

// What a command under a fault should do with the profile it acts on.
enum Outcome { Arrives, Stays, Gone };

// The fault matrix around one selected profile, "Portrait", beside a
// "Landscape" that is not selected. `target` says where the fault lies;
// `failure` is the message that follows the command, empty for none.
void faultMatrix(const QString &command)
{
    // Each row sets where the fault is armed. For delete it is normally the home trash's files
    // folder, and for export the export folder. A few delete rows move it to the active folder,
    // where the profile's own file system decides which trash is used.
    QTest::addColumn<FileFault::Kind>("kind");
    QTest::addColumn<QString>("target"); // "trash", "export" or "active"
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("failure");
    const bool deleting = command == "delete";
    const QString target = deleting ? "trash" : "export";
    // Builds the one message a failure should give. For the read-only row it is the delete- or
    // export-failed headline, a blank line, then "Portrait.dcp: " and the permission-denied
    // reason.
    const auto failed = [deleting](const QString &reason) {
        return (deleting ? Localization::klDNGProfileDeleteFailedMessage()
                         : Localization::klDNGProfileExportFailedMessage())
            + "\n\nPortrait.dcp: " + reason;
    };
    QTest::newRow("no fault") << FileFault::NoFault << target << int(Arrives) << QString();
    // A name already taken in the trash does not stop a delete: the entry is matched later by the
    // name the trash gave it. For export the copy stays out, and the file-exists message is
    // checked apart from this column.
    QTest::newRow("name taken") << FileFault::NameTaken << target << int(deleting ? Arrives : Stays) << QString();
    QTest::newRow("read-only target") << FileFault::ReadOnlyTarget << target << int(Stays)
                                      << failed(Localization::klPermissionDeniedReason());
    // Gone means the list afterwards shows only Landscape, as it does after a move into the trash.
    QTest::newRow("source gone") << FileFault::SourceGone << target << int(Gone)
                                 << failed(Localization::klFileNotFoundReason());
    // The same message is shared by all five rows below, where the file at Portrait's path is no
    // longer the profile that was listed, even when its inode number, size or times match.
    const QString changed = failed(Localization::klProfileChangedErrorMessage());
    QTest::newRow("another profile put in the source's place") << FileFault::SourceReplaced << target << int(Stays)
                                                               << changed;
    QTest::newRow("removed and another profile copied to its name, same inode number")
        << FileFault::SourceInodeReused << target << int(Stays) << changed;
    QTest::newRow("the same, of the same size, modified 1 ns later")
        << FileFault::SourceInodeReusedSameSize << target << int(Stays) << changed;
    QTest::newRow("rewritten in place") << FileFault::SourceRewritten << target << int(Stays) << changed;
    // For delete this fault is armed in the active folder rather than in the home trash.
    QTest::newRow("removed, and a profile of its size copied over keeping its times, same inode number (ext4)")
        << FileFault::SourceCopiedOver << (deleting ? "active" : target) << int(Stays) << changed;
    // The profiles on a file system of their own (a removable disk): the
    // trash is the one at that file system's top.
    QTest::newRow("other file system") << FileFault::OtherFileSystem << (deleting ? "active" : target)
                                       << int(Arrives) << QString();
    // As with the other file system row, for delete the fault lies on the active folder, whose
    // file system is the one that fills.
    QTest::newRow("full file system") << FileFault::FullFileSystem << (deleting ? "active" : target)
                                      << int(Stays) << failed(Localization::klDiskFullReason());
    QTest::newRow("250-byte name") << FileFault::LongName << target << int(Arrives) << QString();
    // The name comes from fault.fileName later on; pathOf and bytesOf carry such names as raw
    // bytes, never through UTF-8.
    QTest::newRow("name not UTF-8") << FileFault::NotUtf8Name << target << int(Arrives) << QString();
    // A drop box cannot be opened to sync the copy's name there: its file system is synced instead.
    if (!deleting)
        QTest::newRow("write-only target") << FileFault::WriteOnlyTarget << target << int(Arrives) << QString();
}

// The texts of the messages shown after the first `skipped` modal dialogs.
QStringList messagesAfter(const QList<ModalAnswers::Seen> &seen, int skipped)
{
    // The first `skipped` dialogs are the question or the folder chooser; the rest are messages.
    // If `skipped` is at least the number seen, the list is empty.
    QStringList texts;
    for (int i = skipped; i < seen.size(); ++i)
        texts.append(seen[i].text);
    return texts;
}

// This suite's bundle (bin/ holds the test, ../Resources is its own) laid
// out down to `present`, the deepest level there; removed again at the end.
struct ManualInBundle
{
    // Resources is removed before anything is laid out, so a manual left by an earlier row cannot
    // make this one find it. A path ending in .pdf gets its folders and a small file starting with
    // a PDF header; any other non-empty path is made as folders only; an empty one leaves no
    // Resources folder at all.
    explicit ManualInBundle(const QString &present)
        : path(bundle.filePath(present))
    {
        QDir(bundle.filePath("Resources")).removeRecursively();
        if (present.endsWith(".pdf")) {
            bundle.mkpath(QFileInfo(path).path());
            writeFile(path, "%PDF-1.4");
        } else if (!present.isEmpty()) {
            bundle.mkpath(present);
        }
    }
    // The bundle's Resources folder is removed again, so the next test finds a manual only if it
    // lays one out.
    ~ManualInBundle() { QDir(bundle.filePath("Resources")).removeRecursively(); }

    // Declared before `path` on purpose: members are initialized in declaration order, and path's
    // initializer reads `bundle`.
    const QDir bundle { QCoreApplication::applicationDirPath() + "/.." };
    const QString path;
};

// Only the last name component, as raw bytes. It serves as a FileInventory key and as the path a
// trash inside the active folder records for Portrait.
QByteArray bytesOf(const fs::path &path)
{
    return QByteArray::fromStdString(path.filename().native());
}

} // namespace

// Every test builds its own MainWindowFixture and window, so no test sees the files or list left
// by another.
class TestVelmoraWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row. It closes any About window still
    // open, so aboutTwiceShowsOneWindow counts only the window it opens itself.
    void cleanup()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *about = qobject_cast<AboutWindow *>(widget))
                about->Close();
        }
    }

    // The `text` column is what ProfileList_KeyDown receives: "\b" for Backspace and "\x7f" for
    // forward delete. Only Backspace over a selected row should ask.
    void backspaceDeletesOnlyWithASelection_data()
    {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asks");
        QTest::newRow("Backspace, a row selected") << true << int(Qt::Key_Backspace) << "\b" << true;
        QTest::newRow("Backspace, nothing selected") << false << int(Qt::Key_Backspace) << "\b" << false;
        QTest::newRow("forward delete") << true << int(Qt::Key_Delete) << "\x7f" << false;
        QTest::newRow("a letter") << true << int(Qt::Key_A) << "a" << false;
    }

    // Typed on the list and given to the handler: the question only for
    // Backspace over a selection, then Cancel leaves everything as it was.
    void backspaceDeletesOnlyWithASelection()
    {
        QFETCH(bool, selection);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, asks);
        MainWindowFixture fixture;
        addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, 5);
        selectRows(w->ProfileList, selection ? QList<int> { 1 } : QList<int> {});

        // Two Cancels, because the question may come twice: once from the typed key and once from
        // the direct handler call. When nothing asks, neither is used and `seen` stays empty.
        ModalAnswers answers({ press("Cancel"), press("Cancel") });
        w->ProfileList->setFocus();
        QTest::keyClick(w->ProfileList, Qt::Key(key));
        QCOMPARE(answers.seen.size(), asks ? 1 : 0);
        // The handler's result says whether it took the key, which here is the same as whether it
        // asked.
        QCOMPARE(w->ProfileList_KeyDown(text), asks);
        QCOMPARE(answers.seen.size(), asks ? 2 : 0);
        // Each question shown is the delete warning as a window-modal sheet of the main window.
        for (const ModalAnswers::Seen &seen : answers.seen) {
            QCOMPARE(seen.text, Localization::klDeleteDNGProfileWarning());
            QCOMPARE(seen.parent, w);
            QCOMPARE(seen.modality, Qt::WindowModal);
        }
        // After Cancel all five files are still in place and the home trash has no entry.
        QCOMPARE(namesIn(fixture.activeFolder()).size(), 5);
        QVERIFY(trashEntries(pathOf(fixture.home().dataHome()) / "Trash").empty());
    }

    void deleteAsksEvenWithNothingSelected_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rowsAfter");
        // OK reloads the list, so late.dcp, added after the window opened, makes five rows into
        // six.
        QTest::newRow("OK reloads") << "OK" << 6;
        QTest::newRow("Cancel does nothing") << "Cancel" << 5;
    }

    // Cmd+D with no row selected: the question as a sheet of the window; OK
    // moves nothing but reloads the list (which then shows a profile added
    // behind the window's back), Cancel leaves the list as it was.
    void deleteAsksEvenWithNothingSelected()
    {
        QFETCH(QString, answer);
        QFETCH(int, rowsAfter);
        MainWindowFixture fixture;
        addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, 5);
        selectRows(w->ProfileList, {});
        // Added behind the window's back, so only a reload can show it.
        fixture.addProfile(fixture.activeFolder(), "late.dcp", "Camera A", "Late");

        ModalAnswers answers({ press(answer) });
        // Qt's ControlModifier is the Command key on macOS and Ctrl elsewhere.
        QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(answers.seen.size(), 1);
        QCOMPARE(answers.seen[0].parent, w);
        QCOMPARE(answers.seen[0].modality, Qt::WindowModal);
        QTRY_COMPARE(w->ProfileList->ListCount(), rowsAfter);
        // Six files remain in both rows, which shows that OK moved nothing to the trash.
        QCOMPARE(namesIn(fixture.activeFolder()).size(), 6);
        QVERIFY(trashEntries(pathOf(fixture.home().dataHome()) / "Trash").empty());
    }

    void deletesExactlyTheSelectedShownRows_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("trashed");
        // Rows 1 and 4 are Blue Two and Red Two; row 4 is the last row of the list.
        QTest::newRow("two of five, the last among them")
            << "" << QList<int> { 1, 4 } << QStringList { "blue-2.dcp", "red-2.dcp" };
        // All five are selected first, then "red" narrows the list to Red One and Red Two. Only
        // row 1, red-2.dcp, may be trashed, never one of the three rows the filter hid.
        QTest::newRow("hidden rows selected before the filter")
            << "red" << QList<int> { 1 } << QStringList { "red-2.dcp" };
    }

    void deletesExactlyTheSelectedShownRows()
    {
        QFETCH(QString, search);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, trashed);
        MainWindowFixture fixture;
        addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, 5);
        selectRows(w->ProfileList, { 0, 1, 2, 3, 4 });
        if (!search.isEmpty()) {
            w->Filter->setText(search);
            QTRY_COMPARE(w->ProfileList->ListCount(), 2);
        }
        selectRows(w->ProfileList, rows);
        QStringList before = namesIn(fixture.activeFolder());

        ModalAnswers answers({ press("OK") });
        // One second back, so a deletion time kept in whole seconds still falls within the range
        // checked below.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(w->FileDeleteProfile_Action());
        QCOMPARE(answers.seen.size(), 1);

        // What should remain in the active folder is the earlier listing without the trashed
        // names.
        for (const QString &name : trashed)
            before.removeOne(name);
        QCOMPARE(namesIn(fixture.activeFolder()), before);
        const QString trash = fixture.home().dataHome() + "/Trash";
        // The trash's files folder holds exactly the trashed names. Entry i is then matched with
        // trashed[i], so the entries are expected in the same order as the sorted names.
        QCOMPARE(namesIn(trash + "/files"), trashed);
        const std::vector<TrashEntry> entries = trashEntries(pathOf(trash));
        QCOMPARE(int(entries.size()), trashed.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(QFile::decodeName(entries[i].path), fixture.activeFolder() + '/' + trashed[int(i)]);
            QVERIFY(entries[i].deleted >= start && entries[i].deleted <= QDateTime::currentDateTime());
        }
        // Three of five rows remain, or one of the two the filter showed.
        QTRY_COMPARE(w->ProfileList->ListCount(), search.isEmpty() ? 3 : 1);
    }

    // Deleting a profile whose file name is 250 bytes long returns, and the
    // file stands in the trash with its original path.
    void deletesAProfileWithA250ByteName()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        // 246 'n' plus ".dcp" makes 250 bytes, all ASCII. The trash's info file named after the
        // entry plus ".trashinfo" would need 260 bytes, past the 255-byte name limit of common
        // Linux file systems.
        const QString name = QString(246, QLatin1Char('n')) + ".dcp";
        const QString file = fixture.addProfile(fixture.activeFolder(), name, "Camera A", "Long");
        VelmoraWindow *w = openWith(fixture, 1);
        selectRows(w->ProfileList, { 0 });

        ModalAnswers answers({ press("OK") });
        QVERIFY(w->FileDeleteProfile_Action());
        QVERIFY(!QFile::exists(file));
        const std::vector<TrashEntry> entries = trashEntries(pathOf(fixture.home().dataHome()) / "Trash");
        QCOMPARE(entries.size(), size_t(1));
        // The entry records the profile's full original path, so it can be restored where it was.
        QCOMPARE(QFile::decodeName(entries[0].path), file);
        QVERIFY(entries[0].deleted.isValid());
        QTRY_COMPARE(w->ProfileList->ListCount(), 0);
    }

    void exportCopiesTheSelectedRowsUntilANameIsTaken_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<bool>("message");
        // Sorted by profile name (Alpha, Beta, Gamma), the rows run z, m, a against their file
        // names. With m.dcp taken, only z.dcp is copied, and a.dcp after it is not tried once the
        // file-exists message has shown.
        QTest::newRow("empty folder") << "" << QStringList { "z.dcp", "m.dcp", "a.dcp" } << false;
        QTest::newRow("second name taken") << "m.dcp" << QStringList { "z.dcp" } << true;
    }

    // Three rows whose file names sort against their profile names, so the
    // list's order shows; each is copied under its file name, in list order.
    void exportCopiesTheSelectedRowsUntilANameIsTaken()
    {
        QFETCH(QString, taken);
        QFETCH(QStringList, copied);
        QFETCH(bool, message);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        const QString z = fixture.addProfile(fixture.activeFolder(), "z.dcp", "Camera A", "Alpha");
        fixture.addProfile(fixture.activeFolder(), "m.dcp", "Camera A", "Beta");
        fixture.addProfile(fixture.activeFolder(), "a.dcp", "Camera A", "Gamma");
        fixture.addProfile(fixture.activeFolder(), "unselected.dcp", "Camera A", "Omega");
        VelmoraWindow *w = openWith(fixture, 4);
        selectRows(w->ProfileList, { 0, 1, 2 });
        // The desktop folder is made so the chooser has it to start in.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QVERIFY(QDir().mkpath(desktop));
        const QString target = fixture.home().path() + "/export";
        QVERIFY(QDir().mkpath(target));
        if (!taken.isEmpty())
            writeFile(target + '/' + taken, "already there");

        // The folder chooser comes first; OK answers the file-exists message when one is expected.
        QList<ModalAnswers::Answer> replies { chooseFolder(target) };
        if (message)
            replies.append(press("OK"));
        ModalAnswers answers(replies);
        QVERIFY(w->FileExport_Action());

        QCOMPARE(answers.seen.size(), message ? 2 : 1);
        const ModalAnswers::Seen &chooser = answers.seen[0];
        QCOMPARE(chooser.text, Localization::kLExportDNGProfilesTitle());
        // The chooser's title, accept button, prompt and starting folder all come from the
        // window's localized texts.
        QCOMPARE(chooser.accept, DefaultLocalization::klSelect());
        QCOMPARE(chooser.prompt, Localization::klSelectSaveProfile());
        QCOMPARE(chooser.directory, QDir(desktop).absolutePath());
        if (message)
            QCOMPARE(answers.seen[1].text, Localization::klFileExistsErrorMessage());

        // namesIn sorts, so the expected names are sorted too, with the name that was already
        // taken among them.
        QStringList expected = copied;
        if (!taken.isEmpty())
            expected.append(taken);
        expected.sort();
        QCOMPARE(namesIn(target), expected);
        for (const QString &name : copied)
            QCOMPARE(fileContents(target + '/' + name), fileContents(fixture.activeFolder() + '/' + name));
        // The file that was already there keeps its own content and is not overwritten.
        if (!taken.isEmpty())
            QCOMPARE(fileContents(target + '/' + taken), QByteArray("already there"));
        QCOMPARE(namesIn(fixture.activeFolder()).size(), 4);
        QCOMPARE(w->ProfileList->SelCount(), 3); // the list is left as it was
        // Export copies, so the first profile's source file is still in the active folder.
        QVERIFY(QFile::exists(z));
    }

    // Without a desktop folder the chooser starts at home, where a folder
    // can be chosen at once; cancelled, it copies nothing.
    void exportCancelledCopiesNothing()
    {
        MainWindowFixture fixture;
        addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, 5);
        selectRows(w->ProfileList, { 0, 1 });
        // The fixture's home has no desktop folder unless a test makes one; that is checked here,
        // not assumed.
        QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));

        ModalAnswers answers({ press("Cancel") });
        QVERIFY(w->FileExport_Action());
        QCOMPARE(answers.seen.size(), 1);
        // The chooser falls back to home. No files appear there after Cancel, and namesIn ignores
        // the folders the fixture made.
        QCOMPARE(answers.seen[0].directory, QDir(fixture.home().path()).absolutePath());
        QCOMPARE(namesIn(fixture.home().path()), QStringList {});
        QCOMPARE(namesIn(fixture.activeFolder()).size(), 5);
    }

    void exportOfALinkedProfile_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a profile file") << false;
        QTest::newRow("link that leads nowhere") << true;
    }

    // A profile that is a symbolic link is exported as the file it leads to,
    // under the link's name; a link to nothing is told, not skipped.
    void exportOfALinkedProfile()
    {
        QFETCH(bool, dangling);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        // The real profile lies outside the profile folders, under a name that does not end in
        // .dcp.
        const QString real = fixture.addProfile(fixture.home().path() + "/kept", "real profile.bin", "Camera A", "Linked");
        // Removed so the link below leads nowhere.
        if (dangling)
            QVERIFY(QFile::remove(real));
        QVERIFY(QFile::link(real, fixture.activeFolder() + "/Linked.dcp"));
        VelmoraWindow *w = openWith(fixture, 1);
        selectRows(w->ProfileList, { 0 });
        const QString target = fixture.home().path() + "/export";
        QVERIFY(QDir().mkpath(target));

        ModalAnswers answers({ chooseFolder(target) });
        QVERIFY(w->FileExport_Action());

        if (dangling) {
            QCOMPARE(namesIn(target), QStringList {});
            // The chooser is skipped; the one message names the link, since its name is the one
            // the list showed.
            QCOMPARE(messagesAfter(answers.seen, 1),
                     QStringList { Localization::klDNGProfileExportFailedMessage() + "\n\nLinked.dcp: "
                                   + Localization::klFileNotFoundReason() });
        } else {
            QCOMPARE(namesIn(target), QStringList { "Linked.dcp" });
            // The copy is a regular file holding the target's bytes, not a second link.
            QVERIFY(!QFileInfo(target + "/Linked.dcp").isSymLink());
            QCOMPARE(fileContents(target + "/Linked.dcp"), fileContents(real));
            QCOMPARE(messagesAfter(answers.seen, 1), QStringList {});
        }
        // The link in the active folder is left as it was in both rows.
        QVERIFY(QFileInfo(fixture.activeFolder() + "/Linked.dcp").isSymLink());
    }

    void aLongListOfFailuresKeepsTheRestInTheDetails_data()
    {
        QTest::addColumn<int>("failed");
        QTest::newRow("ten, all listed") << 10;
        QTest::newRow("eleven, one more in the details") << 11;
        QTest::newRow("twelve, two more in the details") << 12;
    }

    // Exported into a read-only folder, the profiles make one message: the
    // first ten by name and, when there are more, the whole list in its
    // details.
    void aLongListOfFailuresKeepsTheRestInTheDetails()
    {
        QFETCH(int, failed);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        QStringList lines;
        QList<int> rows;
        for (int i = 0; i < failed; ++i) {
            // Zero-padded to two digits, so p09 sorts before p10 and the list order, file order
            // and message order agree.
            const QString name = QString("p%1.dcp").arg(i, 2, 10, QLatin1Char('0'));
            fixture.addProfile(fixture.activeFolder(), name, "Camera A", name.toUtf8());
            lines.append(name + ": " + Localization::klPermissionDeniedReason());
            rows.append(i);
        }
        VelmoraWindow *w = openWith(fixture, failed);
        selectRows(w->ProfileList, rows);
        const fs::path target = pathOf(fixture.home().path()) / "export";
        FileFault readOnly(FileFault::ReadOnlyTarget, target);
        // A user for whom the read-only folder can still be written skips this test instead of
        // seeing every copy succeed.
        if (!readOnly.available())
            QSKIP("permissions are not checked for this user");
        readOnly.arm({});

        ModalAnswers answers({ chooseFolder(QFile::decodeName(QByteArray::fromStdString(target.native()))) });
        QVERIFY(w->FileExport_Action());

        QCOMPARE(answers.seen.size(), 2);
        // With 12 failures, the message holds lines p00 to p09 and then the more-files line with
        // 2, while the details hold all 12 lines. With 10, no extra line is added and the details
        // are empty.
        QStringList shown = lines.mid(0, 10);
        if (failed > 10)
            shown.append(Localization::klMoreFilesNotListed().arg(failed - 10));
        QCOMPARE(answers.seen[1].text,
                 Localization::klDNGProfileExportFailedMessage() + "\n\n" + shown.join('\n'));
        QCOMPARE(answers.seen[1].details, failed > 10 ? lines.join('\n') : QString());
        QCOMPARE(namesIn(QFile::decodeName(QByteArray::fromStdString(target.native()))), QStringList {});
    }

    // Cmd+L reads the folders again.
    void reloadShowsTheFoldersAsTheyAre()
    {
        MainWindowFixture fixture;
        addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, 5);
        // After opening, Green is removed, Late is put in the disabled folder and Later is added
        // for a third camera. The reload must show the disabled folder's profile too, in name
        // order, and drop Green.
        QVERIFY(QFile::remove(fixture.activeFolder() + "/green.dcp"));
        fixture.addProfile(fixture.disabledFolder(), "late.dcp", "Camera A", "Late");
        fixture.addProfile(fixture.activeFolder(), "later.dcp", "Camera C", "Later");
        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(fixture.shownNames(),
                     (QStringList { "Blue One", "Blue Two", "Late", "Later", "Red One", "Red Two" }));
    }

    void reloadFindsAnActiveFolderMadeSinceTheOpening_data()
    {
        // The first row makes the full active folder path; the second stops one level short of it.
        QTest::addColumn<QString>("made"); // below the application-data folder
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("made with profiles in it")
            << "Adobe/CameraRaw/CameraProfiles" << QStringList { "Made Later", "Made Later Too" };
        QTest::newRow("its last level still missing") << "Adobe/CameraRaw" << QStringList {};
    }

    // Started without an active folder; Cmd+L finds one made since, with the
    // disabled folder beside it, and the menu follows. A folder still
    // missing is not made.
    void reloadFindsAnActiveFolderMadeSinceTheOpening()
    {
        QFETCH(QString, made);
        QFETCH(QStringList, shown);
        MainWindowFixture fixture;
        VelmoraWindow *w = openWith(fixture, 0);
        // With no active folder, the command to open it is disabled.
        QVERIFY(!w->FileOpenDNGFolder()->isEnabled());
        QVERIFY(QDir().mkpath(fixture.dataPath(made)));
        if (!shown.isEmpty()) {
            fixture.addProfile(fixture.activeFolder(), "later.dcp", "Camera A", "Made Later");
            fixture.addProfile(fixture.activeFolder(), "later-too.dcp", "Camera B", "Made Later Too");
        }

        QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(fixture.shownNames(), shown);
        const bool found = !shown.isEmpty();
        QCOMPARE(w->FileOpenDNGFolder()->isEnabled(), found);
        QCOMPARE(w->FileDeleteProfile()->isEnabled(), found);
        // Three entries once the profiles of Camera A and Camera B are found, none otherwise.
        QCOMPARE(w->CameraFilter->ListCount(), found ? 3 : 0);
        // The disabled folder is made beside the active one only when that folder is found. The
        // active folder's missing last level is never made by the reload itself.
        QCOMPARE(QFileInfo(fixture.disabledFolder()).isDir(), found);
        QCOMPARE(QFileInfo::exists(fixture.activeFolder()), found);
    }

    void opensTheProfileFolder_data()
    {
        QTest::addColumn<bool>("known");
        QTest::newRow("active folder known") << true;
        QTest::newRow("no active folder") << false;
    }

    void opensTheProfileFolder()
    {
        QFETCH(bool, known);
        OpenedUrls opened;
        MainWindowFixture fixture;
        if (known)
            addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, known ? 5 : 0);
        QVERIFY(w->FileOpenDNGFolder_Action());
        // With no active folder, the command still returns true but asks the desktop to open
        // nothing.
        const QList<QUrl> expected = known ? QList<QUrl> { QUrl::fromLocalFile(fixture.activeFolder()) } : QList<QUrl> {};
        QCOMPARE(opened.urls(), expected);
    }

    void opensTheWebSiteOnce()
    {
        OpenedUrls opened;
        MainWindowFixture fixture;
        VelmoraWindow *w = openWith(fixture, 0);
        QVERIFY(w->HelpWebsite_Action());
        // Exactly one URL, so a single command opens the site only once.
        QCOMPARE(opened.urls(), QList<QUrl> { Maker::Website() });
    }

    void tellsWhatTheDesktopCannotOpen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message"); // shown when it does not open
        // Each menu item is paired with the message shown when the desktop refuses it; the web
        // site's message carries its address.
        const QList<std::pair<QString, QString>> commands {
            { "FileOpenDNGFolder", Localization::klDNGProfileFolderNotOpened() },
            { "HelpUserManual", Localization::klUserManualNotOpened() },
            { "HelpWebsite", Localization::klWebsiteNotOpened().arg(Maker::Website().toString()) },
        };
        // Two rows per item, one where the desktop opens it and one where it refuses, six rows in
        // all.
        for (const auto &[item, message] : commands) {
            QTest::addRow("%s opens", qPrintable(item)) << item << true << message;
            QTest::addRow("%s does not open", qPrintable(item)) << item << false << message;
        }
    }

    // The desktop answers after the command returned, as its opener program
    // does: a desktop without a program for the folder, the manual or the
    // page has the command say so once; one that opened it, nothing.
    void tellsWhatTheDesktopCannotOpen()
    {
        QFETCH(QString, item);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        // The manual is laid out so the user manual command has a file to hand to the desktop; the
        // refusal tested is the desktop's, not a missing manual.
        ManualInBundle manual("Resources/documentation/EN/DNGVelmora.pdf");
        OpenedUrls opened(opens);
        MainWindowFixture fixture;
        addFiveProfiles(fixture);
        VelmoraWindow *w = openWith(fixture, 5);

        // Given no answers, it only records the dialogs that come up.
        ModalAnswers answers;
        w->MenuBar()->Lookup(item)->trigger();
        QCOMPARE(opened.urls().size(), 1);
        // The desktop's answer comes after the command has returned, so it is polled before any
        // message is counted.
        QTRY_COMPARE(opened.answered(), 1);
        QCOMPARE(messagesAfter(answers.seen, 0), opens ? QStringList {} : QStringList { message });
    }

    // One About window, opened over the main window.
    void aboutTwiceShowsOneWindow()
    {
        MainWindowFixture fixture;
        VelmoraWindow *w = openWith(fixture, 0);
        // Opened once from the menu and once by calling the action directly, which must not make a
        // second window.
        w->AppleAbout()->trigger();
        QVERIFY(w->AppleAbout_Action());
        int shown = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown += qobject_cast<AboutWindow *>(widget) && widget->isVisible();
        QCOMPARE(shown, 1);
        QCOMPARE(AboutWindow::instance()->isVisible(), true);
        QVERIFY(!AboutWindow::instance()->isModal());
        // The About window is centred over the main window's frame.
        QCOMPARE(AboutWindow::instance()->frameGeometry().center(), w->frameGeometry().center());
    }

    void deleteUnderTheFaultMatrix_data() { faultMatrix("delete"); }

    // Only the selected profile leaves, into a trash from which it can be
    // restored; a failure leaves it where it was and no trace in any trash.
    void deleteUnderTheFaultMatrix()
    {
        QFETCH(FileFault::Kind, kind);
        QFETCH(QString, target);
        QFETCH(int, outcome);
        QFETCH(QString, failure);
        MainWindowFixture fixture;
        const fs::path active = pathOf(fixture.activeFolder());
        const fs::path homeTrash = pathOf(fixture.home().dataHome()) / "Trash";
        // For delete rows whose target is "active", the fault lies on the profile folder's file
        // system; for all others it lies in the home trash's files folder.
        const fs::path faultAt = target == "active" ? active : homeTrash / "files";
        FileFault fault(kind, faultAt);
        if (!fault.available())
            QSKIP("this fault needs root");
        fixture.makeProfileFolders();
        fs::create_directories(homeTrash / "info");
        // fault.fileName may change the name, as for the long and the non-UTF-8 rows, so Portrait
        // is written directly rather than through the fixture.
        const fs::path portrait = active / fault.fileName("Portrait.dcp");
        writeFile(portrait, DcpWriter::profile(DcpWriter::LittleEndian, "Camera A", "Portrait", 21).data());
        fixture.addProfile(fixture.activeFolder(), "Landscape.dcp", "Camera A", "Landscape");
        VelmoraWindow *w = openWith(fixture, 2);
        selectRows(w->ProfileList, { fixture.rowOf("Portrait") });
        // The per-user trash at the top of the active folder's file system, named with the user's
        // numeric id.
        const fs::path mountTrash = active / (".Trash-" + std::to_string(::getuid()));
        // Taken before the fault is armed, in all four places a file could go or come from.
        const FileInventory before({ { "active", active },
                                     { "disabled", pathOf(fixture.disabledFolder()) },
                                     { "trash", homeTrash / "files" },
                                     { "mount trash", mountTrash / "files" } });
        fault.arm(portrait);
        // Retaken after arming, so the expected state already holds what the fault itself changed;
        // only the command's own effect is added below.
        FileInventory expected = before.retaken(); // with what the fault itself did
        const fs::path trash = target == "active" ? mountTrash : homeTrash;

        ModalAnswers answers({ press("OK") });
        QVERIFY(w->FileDeleteProfile_Action());

        const std::vector<TrashEntry> entries = trashEntries(trash);
        if (outcome == Arrives) {
            QCOMPARE(entries.size(), size_t(1));
            // A trash inside the active folder records the path relative to it, just the file
            // name; the home trash records the full path.
            const QByteArray original = target == "active" ? bytesOf(portrait)
                                                             : QByteArray::fromStdString(portrait.native());
            QCOMPARE(entries[0].path, original);
            QVERIFY(entries[0].deleted.isValid());
            // The file should have moved from the active folder into whichever trash got the
            // entry, under the name the trash gave it, which may differ from Portrait's when the
            // name was taken.
            expected.move("active", bytesOf(portrait), trash == homeTrash ? "trash" : "mount trash",
                          QByteArray::fromStdString(entries[0].name));
        } else {
            QVERIFY(entries.empty());
        }
        const QString differences = before.retaken().differencesFrom(expected);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
        // Stays leaves Portrait and Landscape listed; Arrives and Gone leave Landscape only.
        QTRY_COMPARE(w->ProfileList->ListCount(), outcome == Stays ? 2 : 1);
        QCOMPARE(messagesAfter(answers.seen, 1), failure.isEmpty() ? QStringList() : QStringList { failure });
    }

    void exportUnderTheFaultMatrix_data() { faultMatrix("export"); }

    // The selected profile's copy arrives whole or not at all; nothing at the
    // target is ever overwritten and the profile folders stay as they were.
    void exportUnderTheFaultMatrix()
    {
        QFETCH(FileFault::Kind, kind);
        QFETCH(int, outcome);
        QFETCH(QString, failure);
        MainWindowFixture fixture;
        const fs::path exportFolder = pathOf(fixture.home().path()) / "export";
        const fs::path active = pathOf(fixture.activeFolder());
        // The fault is given both folders; each kind decides which of them it acts on.
        FileFault fault(kind, exportFolder, active);
        if (!fault.available())
            QSKIP("this fault needs root");
        fixture.makeProfileFolders();
        const fs::path portrait = active / fault.fileName("Portrait.dcp");
        writeFile(portrait, DcpWriter::profile(DcpWriter::LittleEndian, "Camera A", "Portrait", 21).data());
        fixture.addProfile(fixture.activeFolder(), "Landscape.dcp", "Camera A", "Landscape");
        VelmoraWindow *w = openWith(fixture, 2);
        selectRows(w->ProfileList, { fixture.rowOf("Portrait") });
        const FileInventory before({ { "active", active },
                                     { "disabled", pathOf(fixture.disabledFolder()) },
                                     { "export", exportFolder } });
        fault.arm(portrait);
        FileInventory expected = before.retaken(); // with what the fault itself did
        // On Arrives, the export folder should gain a file with Portrait's name and the bytes the
        // active folder held before the fault.
        if (outcome == Arrives)
            expected.put("export", bytesOf(portrait), before.content("active", bytesOf(portrait)));

        // OK answers either the file-exists message or the failure message, whichever comes.
        ModalAnswers answers({ chooseFolder(QFile::decodeName(QByteArray::fromStdString(exportFolder.native()))),
                               press("OK") });
        QVERIFY(w->FileExport_Action());
        // Lifted after the command returns and before the folders are read again for the
        // comparison.
        fault.lift();

        QStringList messages;
        // A taken name shows the file-exists message; its failure column is empty, so that is the
        // only message for that row.
        if (kind == FileFault::NameTaken)
            messages.append(Localization::klFileExistsErrorMessage());
        if (!failure.isEmpty())
            messages.append(failure);
        QCOMPARE(messagesAfter(answers.seen, 1), messages);
        const QString differences = before.retaken().differencesFrom(expected);
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    void userManual_data()
    {
        // Only the English manual at exactly this depth should be found; the German one alone is
        // not.
        QTest::addColumn<QString>("present"); // the deepest level laid out
        QTest::addColumn<bool>("found");
        QTest::newRow("manual present") << "Resources/documentation/EN/DNGVelmora.pdf" << true;
        QTest::newRow("no manual") << "Resources/documentation/EN" << false;
        QTest::newRow("no language folder") << "Resources/documentation" << false;
        QTest::newRow("no documentation folder") << "Resources" << false;
        QTest::newRow("no resources folder") << "" << false;
        QTest::newRow("another language's manual only") << "Resources/documentation/DE/DNGVelmora.pdf" << false;
    }

    void userManual()
    {
        QFETCH(QString, present);
        QFETCH(bool, found);
        const ManualInBundle manual(present);
        OpenedUrls opened;
        MainWindowFixture fixture;
        VelmoraWindow *w = openWith(fixture, 0);

        ModalAnswers answers({ press("OK") });
        // The command returns whether it found the manual. When it is found, its absolute path is
        // opened and no message shows; when not, one message says so and nothing is opened.
        QCOMPARE(w->HelpUserManual_Action(), found);
        QCOMPARE(opened.urls(), found ? QList<QUrl> { QUrl::fromLocalFile(QFileInfo(manual.path).absoluteFilePath()) } : QList<QUrl> {});
        QCOMPARE(answers.seen.size(), found ? 0 : 1);
        if (!found)
            QCOMPARE(answers.seen[0].text, Localization::klUserManualNotFound());
    }
};

VELMORA_TEST_MAIN(TestVelmoraWindowCommands)
#include "tst_velmorawindowcommands.moc"
