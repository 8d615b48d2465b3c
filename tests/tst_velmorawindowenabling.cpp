// Enabling and disabling profiles on the main window: a box ticked or
// cleared by the user moves the profile's file between the two folders or
// comes back as it was, Enable and Disable Selection act row by row, and no
// fault of the file system loses, overwrites or half-writes a profile.
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "core/dngmanager.h"
#include "core/localization.h"
#include "dcpwriter.h"
#include "filefault.h"
#include "fileinventory.h"
#include "framework/listbox.h"
#include "mainwindowfixture.h"
#include "modalanswers.h"
#include "pixels.h"
#include "testmain.h"
#include "testutil.h"

namespace fs = std::filesystem;

namespace {

// Folder labels used as keys in FileInventory when a test states where a file must end up; they
// are references, so they always match the fixture's own labels.
const QString &active = MainWindowFixture::activeLabel;
const QString &disabled = MainWindowFixture::disabledLabel;
// The text colours the pixel checks look for: boxMovesTheFile expects some white in a ticked row,
// and some grey with no white at all in a cleared one.
const QRgb enabledText = qRgb(255, 255, 255);
const QRgb disabledText = qRgb(200, 200, 200);

// Converts with QFile::encodeName, the encoding Qt uses for file names, so FileFault works on the
// same bytes the window opens, even for a name that is not valid UTF-8.
fs::path pathOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Clicks the row's check box as the user does: on the box, which the
// style places in the cell before the row's picture.
void clickCheckBox(Listbox &list, int row)
{
    // The option is set up the way the view paints the cell, so the style computes the box where
    // it is drawn. HasDecoration is set because the style places the box ahead of the picture, and
    // that changes where the box lands in the cell.
    QStyleOptionViewItem cell;
    cell.initFrom(list.viewport());
    cell.widget = &list;
    cell.rect = list.visualRect(list.model()->index(row, 0));
    cell.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    cell.decorationSize = QSize(16, 16);
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, &list);
    // visualRect and the style's rectangle are both in viewport coordinates, so the click goes to
    // the viewport at the centre of the box, as a user's click would.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
}

// How many pixels of the row's text cells are in `colour`, with the row
// not selected, so its own colours show.
int rowPixelsOf(Listbox &list, int row, QRgb colour)
{
    // Passing -1 leaves no row current or selected. A selected row would be painted in the
    // selection colours, and the count would then miss the row's own text colour.
    list.ListIndex(-1);
    // The area runs from column 1 to the last column and leaves out column 0, so the check box's
    // own pixels are never counted.
    const QRect area = list.visualRect(list.model()->index(row, 1))
                           .united(list.visualRect(list.model()->index(row, list.ColumnCount() - 1)));
    return countOf(grabbed(*list.viewport()), area, colour);
}

// The row's record, from the tag of column 0.
DNGPtr recordOf(const Listbox &list, int row)
{
    // An empty tag, as refusalRestoresTheBox sets, gives a default-constructed DNGPtr, because
    // QVariant::value returns a default value for an empty variant.
    return list.CellTag(row, 0).value<DNGPtr>();
}

} // namespace

// Each test builds its own MainWindowFixture, so folders, profiles and window start fresh for
// every data row. Refusal lists the four ways refusalRestoresTheBox makes a click on a box
// impossible to carry out.
class TestVelmoraWindowEnabling : public QObject
{
    Q_OBJECT

    enum Refusal { NoRecord, RecordDropped, FolderNotSet, FolderMissing };

private slots:
    void boxMovesTheFile_data();
    void boxMovesTheFile();
    void refusalRestoresTheBox_data();
    void refusalRestoresTheBox();
    void selectionCommandsActRowByRow_data();
    void selectionCommandsActRowByRow();
    void cellActionOutsideTheBoxesMovesNothing_data();
    void cellActionOutsideTheBoxesMovesNothing();
    void spaceActsOnlyInASelectedRow_data();
    void spaceActsOnlyInASelectedRow();
    void faultsLoseNothing_data();
    void faultsLoseNothing();
};

// nameTakenAtTarget puts a different profile under the same file name in the folder the click
// would move to, so the move must be refused.
void TestVelmoraWindowEnabling::boxMovesTheFile_data()
{
    QTest::addColumn<bool>("startsEnabled");
    QTest::addColumn<bool>("nameTakenAtTarget");
    QTest::newRow("tick a disabled profile") << false << false;
    QTest::newRow("clear an enabled profile") << true << false;
    QTest::newRow("tick, name taken in the active folder") << false << true;
    QTest::newRow("clear, name taken in the disabled folder") << true << true;
}

// Landscape starts in the active folder in every row; after the main click it checks that a second
// box still moves its file.
void TestVelmoraWindowEnabling::boxMovesTheFile()
{
    QFETCH(bool, startsEnabled);
    QFETCH(bool, nameTakenAtTarget);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const QString source = startsEnabled ? fixture.activeFolder() : fixture.disabledFolder();
    const QString target = startsEnabled ? fixture.disabledFolder() : fixture.activeFolder();
    fixture.addProfile(source, QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait");
    fixture.addProfile(fixture.activeFolder(), QStringLiteral("Landscape.dcp"), "Velmora X1", "Landscape");
    if (nameTakenAtTarget)
        fixture.addProfile(target, QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait elsewhere");
    VelmoraWindow *w = fixture.open();
    Listbox &list = *w->ProfileList;
    const int row = fixture.rowOf(QStringLiteral("Portrait"));
    // The inventory is taken after the window opens and before the click. ModalAnswers records any
    // message box, and this test expects none.
    const FileInventory before = fixture.profileInventory();
    const ModalAnswers answers;

    clickCheckBox(list, row);

    const bool moved = !nameTakenAtTarget;
    // A refused move leaves the box as it started. For example, startsEnabled true with the name
    // taken gives moved false, so true != false expects the box still ticked. When the move
    // succeeds, true != true expects it cleared.
    QCOMPARE(list.CellCheck(row, 0), startsEnabled != moved);
    QCOMPARE(recordOf(list, row)->isEnabled(), list.CellCheck(row, 0));
    // Expected is derived from the inventory before the click, and the file is moved only when the
    // move succeeds. before.retaken() then re-reads the disk, so any stray write, loss or
    // overwrite shows up as a difference.
    FileInventory expected = before;
    if (moved) {
        expected.move(startsEnabled ? active : disabled, "Portrait.dcp", startsEnabled ? disabled : active,
                      "Portrait.dcp");
        // After a move, the record points at the file's new path and keeps its profile name.
        QCOMPARE(recordOf(list, row)->fileLocation(), FolderItem::fromQString(target + "/Portrait.dcp"));
        QCOMPARE(recordOf(list, row)->cameraProfileName(), QStringLiteral("Portrait"));
    }
    const QString differences = before.retaken().differencesFrom(expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QVERIFY(answers.messages().isEmpty());
    QCOMPARE(list.Cell(row, 1), QStringLiteral("Portrait"));
    // White text shows only in ticked rows; grey text never reaches white.
    if (list.CellCheck(row, 0))
        QTRY_VERIFY(rowPixelsOf(list, row, enabledText) > 0);
    else
        QTRY_VERIFY(rowPixelsOf(list, row, enabledText) == 0 && rowPixelsOf(list, row, disabledText) > 0);

    // Another box works as before.
    const int other = fixture.rowOf(QStringLiteral("Landscape"));
    // Landscape starts ticked, so this click clears it and its file must land in the disabled
    // folder.
    clickCheckBox(list, other);
    QVERIFY(!list.CellCheck(other, 0));
    QVERIFY(QFile::exists(fixture.disabledFolder() + "/Landscape.dcp"));
}

void TestVelmoraWindowEnabling::refusalRestoresTheBox_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("no record in the row") << int(NoRecord);
    QTest::newRow("record no longer among the profiles") << int(RecordDropped);
    QTest::newRow("disabled folder not set") << int(FolderNotSet);
    QTest::newRow("disabled folder missing") << int(FolderMissing);
}

// Portrait starts enabled, so a working click would clear it. Each refusal instead has to leave
// the box ticked, the disk unchanged and no message shown.
void TestVelmoraWindowEnabling::refusalRestoresTheBox()
{
    QFETCH(int, refusal);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    fixture.addProfile(fixture.activeFolder(), QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait");
    VelmoraWindow *w = fixture.open();
    Listbox &list = *w->ProfileList;
    const FileInventory before = fixture.profileInventory();
    switch (refusal) {
    case NoRecord:
        // Empties the tag of column 0, so the row carries no record.
        list.CellTag(0, 0, QVariant());
        break;
    case RecordDropped:
        // The row keeps its record, but DNGManager::Profiles no longer holds it.
        DNGManager::Profiles.clear();
        break;
    case FolderNotSet:
        DNGManager::DNGDisabled = FolderItem();
        break;
    case FolderMissing:
        // rmdir succeeds only on an empty folder, and the disabled folder is empty here because
        // the one profile lies in the active folder.
        QVERIFY(QDir().rmdir(fixture.disabledFolder()));
        break;
    }
    const ModalAnswers answers;

    clickCheckBox(list, 0);

    QVERIFY(list.CellCheck(0, 0));
    // Comparing a fresh inventory with the one taken before proves that nothing on disk changed.
    const QString differences = before.retaken().differencesFrom(before);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QVERIFY(answers.messages().isEmpty());
}

// replaced lists the files armed with FileFault::SourceReplaced before the command; moved lists
// the files expected to reach the other folder.
void TestVelmoraWindowEnabling::selectionCommandsActRowByRow_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("replaced"); // files another profile takes the place of
    QTest::addColumn<QStringList>("moved");
    // B never moves, because "B elsewhere" already holds B.dcp in the target folder. D also never
    // moves, because it is already there.
    QTest::newRow("Enable Selection, one name taken")
        << true << QStringList { "A", "B", "C", "D" } << QStringList {} << QStringList { "A", "C" };
    QTest::newRow("Disable Selection, one name taken")
        << false << QStringList { "A", "B", "C", "D" } << QStringList {} << QStringList { "A", "C" };
    QTest::newRow("Enable Selection, one file replaced")
        << true << QStringList { "A", "B", "C", "D" } << QStringList { "A" } << QStringList { "C" };
    QTest::newRow("Disable Selection, two files replaced")
        << false << QStringList { "A", "B", "C", "D" } << QStringList { "A", "C" } << QStringList {};
    QTest::newRow("Enable Selection, all enabled already")
        << true << QStringList { "D" } << QStringList {} << QStringList {};
    QTest::newRow("Disable Selection, nothing selected")
        << false << QStringList {} << QStringList {} << QStringList {};
}

// A, B, C and E start in the folder the command moves from, D already in
// the one it moves to, where another profile holds B's file name; E is
// never selected. A replaced file stays, and one message names them all.
void TestVelmoraWindowEnabling::selectionCommandsActRowByRow()
{
    QFETCH(bool, enable);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, replaced);
    QFETCH(QStringList, moved);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    const QString from = enable ? fixture.disabledFolder() : fixture.activeFolder();
    const QString to = enable ? fixture.activeFolder() : fixture.disabledFolder();
    for (const char *name : { "A", "B", "C", "E" })
        fixture.addProfile(from, QString::fromLatin1(name) + ".dcp", "Velmora X1", name);
    fixture.addProfile(to, QStringLiteral("D.dcp"), "Velmora X1", "D");
    fixture.addProfile(to, QStringLiteral("B.dcp"), "Velmora X1", "B elsewhere");
    VelmoraWindow *w = fixture.open();
    // Qt matches a window shortcut only in the active window, so the Ctrl key sent below needs the
    // window activated first.
    QVERIFY(QTest::qWaitForWindowActive(w));
    Listbox &list = *w->ProfileList;
    for (const QString &name : selected)
        list.Selected(fixture.rowOf(name), true);
    const FileInventory before = fixture.profileInventory();
    QStringList failures;
    for (const QString &name : replaced) {
        // Each armed file gets another profile put in its place in the source folder, and adds one
        // line of the form "A.dcp: <changed message>" to the expected report.
        FileFault(FileFault::SourceReplaced, pathOf(from)).arm(pathOf(from + "/" + name + ".dcp"));
        failures.append(name + ".dcp: " + Localization::klProfileChangedErrorMessage());
    }
    // The expected inventory is taken after arming, so the bytes of the replacement profile are
    // what must remain at each replaced file's path.
    FileInventory expected = before.retaken();
    const ModalAnswers answers;

    // Ctrl+1 runs Enable Selection and Ctrl+0 runs Disable Selection, with the list holding the
    // focus.
    QTest::keyClick(&list, enable ? Qt::Key_1 : Qt::Key_0, Qt::ControlModifier);

    // All failures go into one message: the command's failure text, a blank line, then one line
    // per replaced file. For example, replaced {A, C} gives "…\n\nA.dcp: …\nC.dcp: …". B's taken
    // name adds nothing to the message.
    QCOMPARE(answers.messages(),
             failures.isEmpty() ? QStringList()
                                : QStringList { (enable ? Localization::klDNGProfileEnableFailedMessage()
                                                        : Localization::klDNGProfileDisableFailedMessage())
                                                + "\n\n" + failures.join("\n") });
    for (const QString &name : moved) {
        const QByteArray file = name.toUtf8() + ".dcp";
        expected.move(enable ? disabled : active, file, enable ? active : disabled, file);
    }
    const QString differences = before.retaken().differencesFrom(expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // A row's box must be ticked exactly when its file lies in the active folder. With enable, a
    // moved A is now in the target folder, so inTarget == enable expects it ticked. With disable,
    // A moved gives true == false, so it is expected cleared. E stays in the source folder either
    // way.
    for (int row = 0; row < list.ListCount(); ++row) {
        const QString name = list.Cell(row, 1);
        const bool inTarget = moved.contains(name) || name == "D" || name == "B elsewhere";
        QVERIFY2(list.CellCheck(row, 0) == (inTarget == enable), qPrintable(name));
    }
    // These calls run the commands again. They come after every disk and box check, so only their
    // return values are compared here.
    QCOMPARE(w->EditEnableSelection_Action(), true);
    QCOMPARE(w->EditDisableSelection_Action(), true);
}

// The list has one row, so rows -1 and 1 both fall outside it. Columns 1 and 5 are cells other
// than the box column.
void TestVelmoraWindowEnabling::cellActionOutsideTheBoxesMovesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("name column") << 0 << 1;
    QTest::newRow("date column") << 0 << 5;
    QTest::newRow("row above the list") << -1 << 0;
    QTest::newRow("row below the list") << 1 << 0;
}

void TestVelmoraWindowEnabling::cellActionOutsideTheBoxesMovesNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    fixture.addProfile(fixture.activeFolder(), QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait");
    VelmoraWindow *w = fixture.open();
    Listbox &list = *w->ProfileList;
    // The box now disagrees with the file's folder on purpose. An action that toggled the box
    // would tick it and move the file, so both the cleared box and the unchanged disk are checked.
    list.CellCheck(0, 0, false); // a box that disagrees with the file's folder
    const FileInventory before = fixture.profileInventory();

    w->ProfileList_CellAction(row, column);

    QVERIFY(!list.CellCheck(0, 0));
    const QString differences = before.retaken().differencesFrom(before);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void TestVelmoraWindowEnabling::faultsLoseNothing_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<FileFault::Kind>("kind");
    QTest::addColumn<bool>("moves");
    // A fault is expected to let the move happen only for another file system, a 250-byte name and
    // a name that is not UTF-8. Every other fault must leave the file where it was.
    const struct
    {
        FileFault::Kind kind;
        const char *name;
        bool moves;
    } cases[] = {
        { FileFault::NameTaken, "name taken at the target", false },
        { FileFault::ReadOnlyTarget, "read-only target", false },
        { FileFault::SourceGone, "file deleted behind the program's back", false },
        { FileFault::SourceReplaced, "another profile put in the file's place", false },
        { FileFault::SourceInodeReused, "removed and another profile copied to its name, same inode number", false },
        { FileFault::SourceInodeReusedSameSize, "the same, of the same size, modified 1 ns later", false },
        { FileFault::SourceCopiedOver,
          "removed, and a profile of its size copied over keeping its times, same inode number (ext4)", false },
        { FileFault::SourceRewritten, "rewritten in place", false },
        { FileFault::OtherFileSystem, "target on another file system", true },
        { FileFault::FullFileSystem, "target file system full", false },
        { FileFault::LongName, "250-byte file name", true },
        { FileFault::NotUtf8Name, "file name not UTF-8", true },
    };
    // Each fault case becomes two data rows, named for example "enable, read-only target".
    for (const bool enable : { true, false }) {
        for (const auto &faultCase : cases) {
            QTest::addRow("%s, %s", enable ? "enable" : "disable", faultCase.name)
                << enable << faultCase.kind << faultCase.moves;
        }
    }
}

void TestVelmoraWindowEnabling::faultsLoseNothing()
{
    QFETCH(bool, enable);
    QFETCH(FileFault::Kind, kind);
    QFETCH(bool, moves);
    MainWindowFixture fixture;
    const QString from = enable ? fixture.disabledFolder() : fixture.activeFolder();
    const QString to = enable ? fixture.activeFolder() : fixture.disabledFolder();
    // The fault is built before the folders exist and is told both the target and the source
    // folder. If it is not available, for instance because it needs root, the row is skipped
    // before anything is written.
    FileFault fault(kind, pathOf(to), pathOf(from));
    if (!fault.available())
        QSKIP("this fault needs root");
    fixture.makeProfileFolders();
    // fault.fileName may change the name, for example to a long name or to bytes that are not
    // UTF-8. The profile is therefore written straight to the byte path rather than through
    // addProfile.
    const std::string name = fault.fileName("Portrait.dcp");
    const fs::path source = pathOf(from) / name;
    writeFile(source, DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", "Portrait", 21, 17).data());
    VelmoraWindow *w = fixture.open();
    Listbox &list = *w->ProfileList;
    const int row = fixture.rowOf(QStringLiteral("Portrait"));
    const FileInventory before = fixture.profileInventory();

    // The fault is armed only after the window has read the profile. The bytes read back
    // afterwards are what must remain at the source whenever the fault changes that file.
    fault.arm(source);
    const QByteArray armed = fileContents(source);
    ModalAnswers answers;
    clickCheckBox(list, row);

    const QByteArray file = QByteArray::fromStdString(name);
    // Only a file that is no longer the row's profile is told: the box says the rest.
    QStringList messages;
    // A message is expected only when the fault changes the source file. Taken names, read-only or
    // full targets and a vanished file are told by the box alone.
    if (fault.changesSource()) {
        messages.append((enable ? Localization::klDNGProfileEnableFailedMessage()
                                : Localization::klDNGProfileDisableFailedMessage())
                        + "\n\n" + QString::fromStdString(name) + ": "
                        + Localization::klProfileChangedErrorMessage());
    }
    QCOMPARE(answers.messages(), messages);
    // Expected is built from the fault's effects: a successful move, the occupant FileFault leaves
    // in the target, a deleted source, or the armed bytes left at the source. Together these say
    // that nothing was lost, overwritten or half-written.
    FileInventory expected = before;
    if (moves)
        expected.move(enable ? disabled : active, file, enable ? active : disabled, file);
    if (kind == FileFault::NameTaken)
        expected.put(enable ? active : disabled, file, FileFault::occupant());
    if (kind == FileFault::SourceGone)
        expected.remove(enable ? disabled : active, file);
    if (fault.changesSource())
        expected.put(enable ? disabled : active, file, armed);
    const QString differences = before.retaken().differencesFrom(expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // A successful enable ticks the box and a successful disable clears it. A refused move leaves
    // the box as it started, which is cleared when enabling and ticked when disabling; in every
    // case the expected state is moves == enable.
    QCOMPARE(list.CellCheck(row, 0), moves == enable);
    // The record knows the file it moved, also the new one a move to
    // another file system made.
    if (moves)
        QVERIFY(!recordOf(list, row)->fileChanged());
}

void TestVelmoraWindowEnabling::spaceActsOnlyInASelectedRow_data()
{
    QTest::addColumn<QString>("into"); // how the focus reaches the list after the search
    QTest::addColumn<bool>("moves");
    QTest::newRow("click below the rows, window activated again") << "below" << false;
    QTest::newRow("Tab from the search field") << "tab" << false;
    QTest::newRow("click in a row beside its box") << "row" << true;
}

// The list's current cell may sit in a row nobody chose, the first one once
// the list takes the focus by the keyboard or by the window's activation:
// Space then ticks or clears nothing.
void TestVelmoraWindowEnabling::spaceActsOnlyInASelectedRow()
{
    // Three enabled profiles are added and the search "portrait" leaves two rows. Each data row
    // then brings the focus to the list a different way before Space is pressed.
    QFETCH(QString, into);
    QFETCH(bool, moves);
    MainWindowFixture fixture;
    fixture.makeProfileFolders();
    for (const char *name : { "Landscape", "Portrait", "Portrait old" })
        fixture.addProfile(fixture.activeFolder(), QString::fromLatin1(name) + ".dcp", "Velmora X1", name);
    VelmoraWindow *w = fixture.open();
    Listbox &list = *w->ProfileList;
    w->activateWindow();
    w->Filter->setFocus();
    QTRY_VERIFY(w->Filter->hasFocus());
    QTest::keyClicks(w->Filter, QStringLiteral("portrait"));
    // QTRY is used because the filter may apply after the keys are typed.
    QTRY_COMPARE(list.model()->rowCount(), 2);
    const int chosen = fixture.rowOf(QStringLiteral("Portrait old"));
    // The rectangle of the chosen row's box column places both clicks: 3 pixels inside its right
    // edge stays in the row but beside the box, and 40 pixels below its bottom falls under the two
    // rows.
    const QRect enabledCell = list.visualRect(list.model()->index(chosen, 0));
    if (into == QLatin1String("tab")) {
        QTest::keyClick(w->Filter, Qt::Key_Tab);
    } else if (into == QLatin1String("row")) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(enabledCell.right() - 3, enabledCell.center().y()));
    } else {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(enabledCell.center().x(), enabledCell.bottom() + 40));
        // Clearing and then restoring the active window makes the window activate again while the
        // list holds the focus, which is one of the two ways the list gets a current row nobody
        // chose.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w);
        QTRY_VERIFY(w->isActiveWindow());
    }
    QTRY_VERIFY(list.hasFocus());
    // Only the click inside a row selects it; the other two ways leave no row selected.
    QCOMPARE(list.SelCount(), moves ? 1 : 0);
    const FileInventory before = fixture.profileInventory();

    QTest::keyClick(&list, Qt::Key_Space);

    FileInventory expected = before;
    if (moves)
        expected.move(active, "Portrait old.dcp", disabled, "Portrait old.dcp");
    const QString differences = before.retaken().differencesFrom(expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // Every box stays ticked except the chosen row's box, and that one is cleared only when it was
    // selected.
    for (int row = 0; row < list.ListCount(); ++row)
        QCOMPARE(list.CellCheck(row, 0), !(moves && row == chosen));
}

VELMORA_TEST_MAIN(TestVelmoraWindowEnabling)
#include "tst_velmorawindowenabling.moc"
