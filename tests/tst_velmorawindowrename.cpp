// Renaming a profile in its name cell on the main window: how the editor
// opens, which keys it refuses, what leaving it commits, what the Edit menu
// does meanwhile, and that no fault of the file system loses, overwrites or
// half-writes a profile.
#include <filesystem>
#include <optional>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include "core/dngmanager.h"
#include "core/localization.h"
#include "dcpwriter.h"
#include "filefault.h"
#include "fileinventory.h"
#include "framework/celleditor.h"
#include "framework/listbox.h"
#include "mainwindowfixture.h"
#include "modalanswers.h"
#include "opengate.h"
#include "testmain.h"
#include "testutil.h"

namespace fs = std::filesystem;

namespace {

// Short names for the fixture's folder labels, which the inventory calls take as their first
// argument to say which profile folder a file lies in.
const QString &active = MainWindowFixture::activeLabel;
const QString &disabled = MainWindowFixture::disabledLabel;

// QFile::encodeName gives the bytes the file system uses for the name, so a folder path reaches
// std::filesystem as those bytes rather than re-encoded text.
fs::path pathOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// What another program does while a rename's profile is written.
enum Meanwhile {
    // Nothing leaves the commit to the armed fault alone; the other two are carried out by the
    // OpenGate callback in faultsLoseNothing, once, when the renamed file is first opened.
    Nothing,
    OldNameTaken, // a folder takes the file's old name
    FileReplaced, // another profile is put in the renamed file's place
};

// Takes the inventory again from where `before` was taken and returns its differences from
// `expected`; callers treat an empty result as a match and print any other text as the failure.
QString differences(const FileInventory &before, const FileInventory &expected)
{
    return before.retaken().differencesFrom(expected);
}

// visualRect answers in viewport coordinates, which is what the QTest mouse calls sent to
// viewport() expect.
QPoint cellCentre(const Listbox &list, int row, int column)
{
    return list.visualRect(list.model()->index(row, column)).center();
}

// Opens the name editor of the row by a double click, as the user does.
CellEditor *editByDoubleClick(Listbox &list, int row)
{
    // The single click comes first, as it does in a user's double click; both land on column 2 of
    // the row, and the result is null when no editor opened.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCentre(list, row, 2));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cellCentre(list, row, 2));
    return list.ActiveCell();
}

// Types `text` in place of the editor's whole text and leaves the editor by Return.
void typeAndCommit(Listbox &list, CellEditor *editor, const QString &text)
{
    // Select all and then Backspace empties the editor, so an empty `text` leaves it empty, which
    // the empty-name row relies on.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_VERIFY retries until the editor has closed, so callers look at files and cells only
    // after the commit has run.
    QTRY_VERIFY(!list.ActiveCell());
}

// A check that the bytes are a whole profile of the model bearing `name`,
// read back through the profile library from the file at `path`.
FileInventory::Check profileNamed(const fs::path &path, const QString &name)
{
    // The lambda captures path and name by value and ignores the bytes it is handed: it reads the
    // file again through DNG, returning an empty string on a match or a reason, for example `holds
    // the name "Old"` when checked against "New".
    return [path, name](const QByteArray &) {
        const DNG profile(FolderItem { path });
        if (profile.cameraModel() != QLatin1String("Velmora X1"))
            return QStringLiteral("not a whole profile");
        if (profile.cameraProfileName() != name)
            return QStringLiteral("holds the name \"%1\"").arg(profile.cameraProfileName());
        return QString();
    };
}

} // namespace

// Each test builds its own fixture and window, so no state passes from one row or test function to
// the next.
class TestVelmoraWindowRename : public QObject
{
    Q_OBJECT

    enum Opening { DoubleClickRow, DoubleClickBelowRows, RenameShortcut, RenameWithoutSelection };

private slots:
    void editorOpens_data();
    void editorOpens();
    void keysAreFiltered_data();
    void keysAreFiltered();
    void leavingTheEditorCommits_data();
    void leavingTheEditorCommits();
    void editMenuWorksOnTheEditor();
    void editingKeysNeverReachTheList_data();
    void editingKeysNeverReachTheList();
    void reloadWhileEditingRenamesNothing();
    void destroyingTheWindowWhileEditingRenamesNothing();
    void faultsLoseNothing_data();
    void faultsLoseNothing();

private:
    // Two enabled profiles and a disabled one; the window shows them.
    VelmoraWindow *openWithProfiles(MainWindowFixture &fixture) const;
};

// Old.dcp and Canon Standard.dcp go in the enabled folder and Resting.dcp in the disabled one;
// qFatal ends the run because a function returning a pointer cannot use QVERIFY, and no key or
// mouse check works without an active window.
VelmoraWindow *TestVelmoraWindowRename::openWithProfiles(MainWindowFixture &fixture) const
{
    fixture.makeProfileFolders();
    fixture.addProfile(fixture.activeFolder(), QStringLiteral("Old.dcp"), "Velmora X1", "Old");
    fixture.addProfile(fixture.activeFolder(), QStringLiteral("Canon Standard.dcp"), "Velmora X1", "Canon Standard");
    fixture.addProfile(fixture.disabledFolder(), QStringLiteral("Resting.dcp"), "Velmora X1", "Resting");
    VelmoraWindow *w = fixture.open();
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the main window did not become active");
    return w;
}

// The opening is stored as int, a type QTest columns take without registering the enum.
void TestVelmoraWindowRename::editorOpens_data()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<bool>("opens");
    QTest::newRow("double click on a row") << int(DoubleClickRow) << true;
    QTest::newRow("double click below the rows") << int(DoubleClickBelowRows) << false;
    QTest::newRow("Rename Profile on the selected row") << int(RenameShortcut) << true;
    QTest::newRow("Rename Profile with no row selected") << int(RenameWithoutSelection) << false;
}

void TestVelmoraWindowRename::editorOpens()
{
    QFETCH(int, opening);
    QFETCH(bool, opens);
    MainWindowFixture fixture;
    VelmoraWindow *w = openWithProfiles(fixture);
    Listbox &list = *w->ProfileList;
    const int row = fixture.rowOf(QStringLiteral("Old"));

    switch (opening) {
    case DoubleClickRow:
        editByDoubleClick(list, row);
        break;
    case DoubleClickBelowRows: {
        // Column 2's x near the viewport's bottom edge, meant to hit empty space below the three
        // rows, where a double click must open nothing.
        const QPoint below(cellCentre(list, 0, 2).x(), list.viewport()->height() - 2);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, below);
        break;
    }
    case RenameShortcut:
        // The row is selected first because the shortcut renames the selected row; Control+R goes
        // to the list itself.
        list.ListIndex(row);
        QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier);
        break;
    case RenameWithoutSelection:
        // Called directly with nothing selected: the handler must still answer true while opening
        // no editor.
        QCOMPARE(w->FileRenameProfile_Action(), true);
        break;
    }

    QCOMPARE(list.ActiveCell() != nullptr, opens);
    if (opens) {
        // The editor opens holding the current name, all of it selected, so the first typed key
        // replaces it.
        QCOMPARE(list.ActiveCell()->text(), QStringLiteral("Old"));
        QCOMPARE(list.ActiveCell()->selectedText(), QStringLiteral("Old"));
    }
}

void TestVelmoraWindowRename::keysAreFiltered_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("caret"); // -1: the whole name selected, as the editor opens
    QTest::addColumn<bool>("refused");
    // Every reserved character is refused both inside the name and at its start.
    for (const char *reserved : { "<", ">", ":", "\"", "/", "\\", "|", "?", "*", ";", "%", "#", "$", "&", "=" }) {
        QTest::addRow("%s inside the name", reserved) << QString::fromLatin1(reserved) << 2 << true;
        QTest::addRow("%s at the start", reserved) << QString::fromLatin1(reserved) << 0 << true;
    }
    // A dash, a dot and a blank are refused only where they would begin the name or be all of it;
    // elsewhere they are taken.
    QTest::newRow("- at the start") << QStringLiteral("-") << 0 << true;
    QTest::newRow("- at position 3") << QStringLiteral("-") << 3 << false;
    QTest::newRow(". over the whole name") << QStringLiteral(".") << -1 << true;
    QTest::newRow(". inside the name") << QStringLiteral(".") << 1 << false;
    QTest::newRow("blank at the start") << QStringLiteral(" ") << 0 << true;
    QTest::newRow("blank at the end") << QStringLiteral(" ") << 3 << false;
    QTest::newRow("letter at the start") << QStringLiteral("x") << 0 << false;
    QTest::newRow("letter over the whole name") << QStringLiteral("x") << -1 << false;
}

void TestVelmoraWindowRename::keysAreFiltered()
{
    QFETCH(QString, key);
    QFETCH(int, caret);
    QFETCH(bool, refused);
    MainWindowFixture fixture;
    VelmoraWindow *w = openWithProfiles(fixture);
    Listbox &list = *w->ProfileList;
    CellEditor *editor = editByDoubleClick(list, fixture.rowOf(QStringLiteral("Old")));
    QVERIFY(editor);
    // With caret -1 the selection the editor opened with stays, so the key replaces the whole
    // name.
    if (caret >= 0)
        editor->setCursorPosition(caret);

    QTest::keyClicks(editor, key);

    // Expected text, traced: refused keeps "Old"; "- at position 3" gives "Old-"; ". inside the
    // name" at 1 gives "O.ld"; a letter over the whole name gives "x".
    QString expected = QStringLiteral("Old");
    if (!refused)
        expected = caret < 0 ? key : expected.insert(caret, key);
    QCOMPARE(editor->text(), expected);
}

void TestVelmoraWindowRename::leavingTheEditorCommits_data()
{
    QTest::addColumn<QString>("profile"); // the name of the profile renamed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("cell");      // after the commit
    QTest::addColumn<bool>("marked");       // bold and italic
    QTest::addColumn<QString>("fileAfter"); // the name of the profile's file afterwards
    QTest::addColumn<QString>("message");   // shown, or none
    // Rows expect a duplicate message when the typed name matches another profile's name in either
    // folder, ignoring letter case, or matches a file name already in the folder.
    const QString duplicate = Localization::klDuplicateFileNameErrorMessage();
    QTest::newRow("Old to New") << "Old" << "New" << false << "New" << false << "New.dcp" << QString();
    QTest::newRow("blanks inside and at the end stay")
        << "Old" << "New  name " << false << "New  name " << false << "New  name .dcp" << QString();
    // A change of letter case alone leaves both the cell and the file as they were, and shows no
    // message.
    QTest::newRow("letter case only") << "Old" << "OLD" << false << "Old" << false << "Old.dcp" << QString();
    QTest::newRow("name of an enabled profile, other case")
        << "Old" << "canon standard" << false << "Old" << false << "Old.dcp" << duplicate;
    QTest::newRow("name of a disabled profile")
        << "Old" << "Resting" << false << "Old" << false << "Old.dcp" << duplicate;
    // Pasted text gets past the key filter, so these rows check that the commit itself refuses
    // such names, silently.
    QTest::newRow("pasted a/b") << "Old" << "a/b" << true << "Old" << false << "Old.dcp" << QString();
    QTest::newRow("empty name") << "Old" << "" << false << "Old" << false << "Old.dcp" << QString();
    QTest::newRow("pasted blanks only") << "Old" << "   " << true << "Old" << false << "Old.dcp" << QString();
    QTest::newRow("file name taken by a file of another name")
        << "Old" << "Taken" << false << "Old" << false << "Old.dcp" << duplicate;
    // The profile named Elsewhere lives in Taken.dcp; typing the name of its own file still counts
    // as a duplicate, and both this row and the unreadable one expect the cell bold and italic
    // afterwards.
    QTest::newRow("the name of its own file")
        << "Elsewhere" << "Taken" << false << "Elsewhere" << true << "Taken.dcp" << duplicate;
    // 252 'n' characters plus ".dcp" make 256 bytes, one past the usual 255-byte limit for a file
    // name.
    QTest::newRow("too long for a file name, 256 bytes with the suffix")
        << "Old" << QString(252, QLatin1Char('n')) << true << "Old" << false << "Old.dcp"
        << Localization::klNameTooLongErrorMessage();
    // The empty profile name selects the row of Unreadable.dcp, whose cell shows no name; the
    // rename is refused and the cell stays empty.
    QTest::newRow("a file that is no profile") << "" << "Readable" << false << "" << true << "Unreadable.dcp"
                                               << Localization::klNotAProfileErrorMessage();
}

// Besides the three profiles, Taken.dcp holds a profile named Elsewhere, and
// Unreadable.dcp no profile: its row shows no name. The cell ends showing
// the name the profile's file holds.
void TestVelmoraWindowRename::leavingTheEditorCommits()
{
    QFETCH(QString, profile);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, cell);
    QFETCH(bool, marked);
    QFETCH(QString, fileAfter);
    QFETCH(QString, message);
    MainWindowFixture fixture;
    // The folders are made first so the two extra files exist before the window opens and lists
    // them.
    fixture.makeProfileFolders();
    fixture.addProfile(fixture.activeFolder(), QStringLiteral("Taken.dcp"), "Velmora X1", "Elsewhere");
    writeFile(fixture.activeFolder() + "/Unreadable.dcp", "MMCR and nothing a profile holds");
    VelmoraWindow *w = openWithProfiles(fixture);
    Listbox &list = *w->ProfileList;
    const int row = fixture.rowOf(profile);
    // The record in column 0's tag must stay the same object through the commit, and its file
    // location must follow any rename.
    const DNGPtr record = list.CellTag(row, 0).value<DNGPtr>();
    const QByteArray file = record->fileLocation().path().filename().native().c_str();
    const FileInventory before = fixture.profileInventory();
    // Collects the messages shown while it lives, which are then compared with the row's expected
    // message.
    const ModalAnswers answers;

    CellEditor *editor = editByDoubleClick(list, row);
    QVERIFY(editor);
    // Pasting through the Edit menu puts text in that the key filter would refuse; the text is
    // checked before Return so it is the commit that decides.
    if (pasted) {
        QGuiApplication::clipboard()->setText(typed);
        editor->selectAll();
        w->EditPaste()->trigger();
        QCOMPARE(editor->text(), typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!list.ActiveCell());
    } else {
        typeAndCommit(list, editor, typed);
    }

    QCOMPARE(answers.messages(), message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(list.Cell(row, 1), cell);
    QCOMPARE(list.CellBold(row, 1), marked);
    QCOMPARE(list.CellItalic(row, 1), marked);
    QCOMPARE(fixture.rowOf(cell), row);
    QCOMPARE(list.CellTag(row, 0).value<DNGPtr>(), record);
    FileInventory expected = before;
    // Only a changed file name alters the expected inventory: for "Old to New", Old.dcp goes and
    // New.dcp must hold a whole profile named New, and the record must point at it.
    if (fileAfter.toUtf8() != file) {
        const fs::path renamed = pathOf(fixture.activeFolder()) / fileAfter.toStdString();
        expected.remove(active, file);
        expected.put(active, fileAfter.toUtf8(), profileNamed(renamed, cell));
        QCOMPARE(record->fileLocation(), FolderItem(renamed));
    }
    // Every file not named above must be exactly as it was before the edit.
    QVERIFY2(differences(before, expected).isEmpty(), qPrintable(differences(before, expected)));
    QCOMPARE(record->cameraProfileName(), cell);
    QVERIFY(DNGManager::profileExists(cell));
}

void TestVelmoraWindowRename::editMenuWorksOnTheEditor()
{
    MainWindowFixture fixture;
    VelmoraWindow *w = openWithProfiles(fixture);
    Listbox &list = *w->ProfileList;
    CellEditor *editor = editByDoubleClick(list, fixture.rowOf(QStringLiteral("Old")));
    QVERIFY(editor);
    // Clearing first keeps the Copy check from passing on text left by an earlier test.
    QGuiApplication::clipboard()->clear();

    // Copy takes the whole name, selected as the editor opened; moving the caret to the end then
    // makes Paste append it.
    w->EditCopy()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Old"));
    editor->end(false);
    w->EditPaste()->trigger();
    QCOMPARE(editor->text(), QStringLiteral("OldOld"));
    w->EditUndo()->trigger();
    QCOMPARE(editor->text(), QStringLiteral("Old"));
    w->EditSelectAll()->trigger();
    QCOMPARE(editor->selectedText(), QStringLiteral("Old"));
    // Cut empties the editor yet leaves it open, with the one row still selected: the Edit menu
    // acts on the editor, not on the list.
    w->EditCut()->trigger();
    QCOMPARE(editor->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Old"));
    QCOMPARE(list.ActiveCell(), editor);
    QCOMPARE(list.SelCount(), 1);
}

void TestVelmoraWindowRename::editingKeysNeverReachTheList_data()
{
    // Backspace at the end removes the last letter; Delete at the end removes nothing, so that row
    // shows that a key with nothing to do still stays in the editor.
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("left");
    QTest::newRow("Backspace") << Qt::Key_Backspace << "Ol";
    QTest::newRow("Delete") << Qt::Key_Delete << "Old";
}

void TestVelmoraWindowRename::editingKeysNeverReachTheList()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, left);
    MainWindowFixture fixture;
    VelmoraWindow *w = openWithProfiles(fixture);
    Listbox &list = *w->ProfileList;
    QStringList reachedList;
    // The previous handler is copied into the lambda, so every key the list receives is recorded
    // and then handled as before.
    list.KeyDown = [&reachedList, handler = list.KeyDown](const QString &typed) {
        reachedList.append(typed);
        return handler(typed);
    };
    CellEditor *editor = editByDoubleClick(list, fixture.rowOf(QStringLiteral("Old")));
    QVERIFY(editor);
    const FileInventory before = fixture.profileInventory();
    const ModalAnswers answers;

    // The caret goes to the end, deselecting the name, so each key acts on its last character.
    editor->end(false);
    QTest::keyClick(editor, key);

    QCOMPARE(editor->text(), left);
    QCOMPARE(reachedList, QStringList());
    QCOMPARE(answers.messages(), QStringList());
    QVERIFY2(differences(before, before).isEmpty(), qPrintable(differences(before, before)));
}

// The rows are rebuilt under the open editor: its text must not reach
// whatever profile now stands in its row.
void TestVelmoraWindowRename::reloadWhileEditingRenamesNothing()
{
    MainWindowFixture fixture;
    VelmoraWindow *w = openWithProfiles(fixture);
    Listbox &list = *w->ProfileList;
    CellEditor *editor = editByDoubleClick(list, fixture.rowOf(QStringLiteral("Old")));
    QVERIFY(editor);
    // The editor opened with the whole name selected, so this leaves "New" in it.
    QTest::keyClicks(editor, QStringLiteral("New"));
    const FileInventory before = fixture.profileInventory();

    // Control+L reloads while the editor holds "New"; the editor must close, and the Return sent
    // to the list afterwards must commit nothing.
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(!list.ActiveCell());
    QTest::keyClick(&list, Qt::Key_Return);

    QCOMPARE(fixture.shownNames(), QStringList({ "Canon Standard", "Old", "Resting" }));
    QVERIFY2(differences(before, before).isEmpty(), qPrintable(differences(before, before)));
}

// The window goes before its controls: the editor it leaves open must not
// reach the window's rename once the window's own members are gone.
void TestVelmoraWindowRename::destroyingTheWindowWhileEditingRenamesNothing()
{
    MainWindowFixture fixture;
    VelmoraWindow *w = openWithProfiles(fixture);
    CellEditor *editor = editByDoubleClick(*w->ProfileList, fixture.rowOf(QStringLiteral("Old")));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("New"));
    const FileInventory before = fixture.profileInventory();

    // Deleting the window with the editor open and holding "New" must leave every file as it was.
    delete w;

    QVERIFY2(differences(before, before).isEmpty(), qPrintable(differences(before, before)));
}

void TestVelmoraWindowRename::faultsLoseNothing_data()
{
    QTest::addColumn<FileFault::Kind>("kind");
    QTest::addColumn<int>("meanwhile"); // while the profile is written
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("message"); // shown, or none
    const QString notWritable = Localization::klFolderNotWritableErrorMessage();
    const QString changed = Localization::klProfileChangedErrorMessage();
    QTest::newRow("file name taken") << FileFault::NameTaken << int(Nothing) << false
                                     << Localization::klDuplicateFileNameErrorMessage();
    QTest::newRow("read-only folder") << FileFault::ReadOnlyTarget << int(Nothing) << false << notWritable;
    QTest::newRow("file deleted behind the program's back") << FileFault::SourceGone << int(Nothing) << false
                                                            << changed;
    QTest::newRow("another profile put in the file's place") << FileFault::SourceReplaced << int(Nothing) << false
                                                             << changed;
    // These rows change the source file while keeping more and more of the old file's identity:
    // the inode number, then also its size, then also its times.
    QTest::newRow("removed and another profile copied to its name, same inode number")
        << FileFault::SourceInodeReused << int(Nothing) << false << changed;
    QTest::newRow("the same, of the same size, modified 1 ns later")
        << FileFault::SourceInodeReusedSameSize << int(Nothing) << false << changed;
    QTest::newRow("removed, and a profile of its size copied over keeping its times, same inode number (ext4)")
        << FileFault::SourceCopiedOver << int(Nothing) << false << changed;
    QTest::newRow("rewritten in place") << FileFault::SourceRewritten << int(Nothing) << false << changed;
    QTest::newRow("another profile put in the renamed file's place as the library reads it")
        << FileFault::NoFault << int(FileReplaced) << false << changed;
    QTest::newRow("file system full") << FileFault::FullFileSystem << int(Nothing) << false
                                      << Localization::klDiskFullReason();
    // Full file system with the old name taken by a folder meanwhile: the write fails and cannot
    // give the old name back.
    QTest::newRow("file system full, the old name taken meanwhile")
        << FileFault::FullFileSystem << int(OldNameTaken) << false << Localization::klNameNotWrittenErrorMessage();
    // Odd file names that must still rename: no message, New.dcp holding the profile named New.
    QTest::newRow("250-byte file name") << FileFault::LongName << int(Nothing) << true << QString();
    QTest::newRow("file name not UTF-8") << FileFault::NotUtf8Name << int(Nothing) << true << QString();
}

// The profile's folder is the target: the save writes beside the file. A
// rename is whole or nothing: New.dcp, a whole profile named New, or every
// file as the fault left it, and the cell shows what the file holds. Only
// where the old name is taken before a failed write can give it back does
// the file keep the new name, holding the old profile whole.
void TestVelmoraWindowRename::faultsLoseNothing()
{
    QFETCH(FileFault::Kind, kind);
    QFETCH(int, meanwhile);
    QFETCH(bool, renamed);
    QFETCH(QString, message);
    MainWindowFixture fixture;
    // The fault works on the enabled folder; some kinds need root, and the row is skipped where it
    // is not available.
    FileFault fault(kind, pathOf(fixture.activeFolder()));
    if (!fault.available())
        QSKIP("this fault needs root");
    fixture.makeProfileFolders();
    const fs::path folder = pathOf(fixture.activeFolder());
    // The fault may choose the file's name itself, such as a long name or one that is not UTF-8,
    // so `name` is used instead of "Old.dcp" from here on.
    const std::string name = fault.fileName("Old.dcp");
    writeFile(folder / name, DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", "Old", 21, 17).data());
    VelmoraWindow *w = fixture.open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    Listbox &list = *w->ProfileList;
    const int row = fixture.rowOf(QStringLiteral("Old"));
    const FileInventory before = fixture.profileInventory();
    CellEditor *editor = editByDoubleClick(list, row);
    QVERIFY(editor);
    const ModalAnswers answers;

    // Armed only after the editor has opened, so the window has already read the file as it was;
    // `armed` holds the bytes as the fault leaves them.
    fault.arm(folder / name, "New.dcp");
    const QByteArray armed = fileContents(folder / name);
    // Written outside the gated folder: an open inside it would wait on itself.
    const fs::path replacement = pathOf(fixture.home().path()) / "replacement.dcp";
    writeFile(replacement, DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", "Replacing", 21, 17).data());
    const QByteArray replacementBytes = fileContents(replacement);
    // std::exchange sets `done` on the first matching open, so the callback acts once even if the
    // library opens New.dcp again.
    bool done = false;
    std::optional<OpenGate> gate;
    if (meanwhile != Nothing) {
        // At the library's first open of the renamed file, after the record's own look.
        gate.emplace(QFile::decodeName(folder.c_str()), [&](const std::string &opened) {
            if (fs::path(opened).filename() != "New.dcp" || std::exchange(done, true))
                return;
            // A folder takes the name: making a file would open it inside the gate.
            if (meanwhile == OldNameTaken)
                fs::create_directory(folder / name);
            else
                fs::rename(replacement, folder / "New.dcp");
        });
        if (!gate->isValid())
            QSKIP("needs the right to watch file opens (root)");
    }
    typeAndCommit(list, editor, QStringLiteral("New"));

    // The gate must have fired exactly when a meanwhile action was asked for.
    QCOMPARE(done, meanwhile != Nothing);
    FileInventory expected = before;
    // Expected files, by case: the file keeps New.dcp holding the old bytes, or the old name gets
    // the replacement's bytes, or the rename went through, or the file is gone, or it holds what
    // the fault wrote, or New.dcp holds the occupant; otherwise nothing changed.
    if (meanwhile == OldNameTaken) {
        expected.move(active, QByteArray::fromStdString(name), active, "New.dcp");
    } else if (meanwhile == FileReplaced) {
        // Whole or nothing: whatever lies under the new name takes the old one back.
        expected.put(active, QByteArray::fromStdString(name), replacementBytes);
    } else if (renamed) {
        expected.remove(active, QByteArray::fromStdString(name));
        expected.put(active, "New.dcp", profileNamed(folder / "New.dcp", QStringLiteral("New")));
    } else if (kind == FileFault::SourceGone) {
        expected.remove(active, QByteArray::fromStdString(name));
    } else if (fault.changesSource()) {
        expected.put(active, QByteArray::fromStdString(name), armed);
    } else if (kind == FileFault::NameTaken) {
        expected.put(active, "New.dcp", FileFault::occupant());
    }
    QVERIFY2(differences(before, expected).isEmpty(), qPrintable(differences(before, expected)));
    QCOMPARE(answers.messages(), message.isEmpty() ? QStringList() : QStringList { message });
    // The cell shows New only where the rename went through.
    QCOMPARE(list.Cell(row, 1), renamed ? QStringLiteral("New") : QStringLiteral("Old"));
}

VELMORA_TEST_MAIN(TestVelmoraWindowRename)
#include "tst_velmorawindowrename.moc"
