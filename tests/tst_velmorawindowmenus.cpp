// The main window's menu entries and the enabling of its ten commands by
// the list's rows and selection and by whether the active folder is known,
// also for a shortcut pressed right after the selection changed.
#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include "framework/listbox.h"
#include "mainwindowfixture.h"
#include "modalanswers.h"
#include "testmain.h"

namespace {

using Accessor = QAction *(VelmoraWindow::*)() const;

// The ten commands in the order the enabling sets them.
const QList<Accessor> commands = {
    &VelmoraWindow::FileOpenDNGFolder, &VelmoraWindow::FileExport,          &VelmoraWindow::FileReload,
    &VelmoraWindow::AppleAbout,        &VelmoraWindow::EditEnableSelection, &VelmoraWindow::EditDisableSelection,
    &VelmoraWindow::FileDeleteProfile, &VelmoraWindow::FileRenameProfile,   &VelmoraWindow::HelpUserManual,
    &VelmoraWindow::HelpWebsite,
};

QList<bool> enabledCommands(const VelmoraWindow &w)
{
    QList<bool> enabled;
    for (Accessor command : commands)
        enabled.append((w.*command)()->isEnabled());
    return enabled;
}

void addThreeProfiles(const MainWindowFixture &fixture)
{
    fixture.makeProfileFolders();
    for (const char *name : { "A", "B", "C" })
        fixture.addProfile(fixture.activeFolder(), QString::fromLatin1(name) + ".dcp", "Velmora X1", name);
}

// Clicks the centre of the row's cell in column 2 through the viewport, so the selection changes
// as a user's click would; the shortcut test then holds a Ctrl click to add row 2 to row 1,
// leaving two rows selected.
void clickRow(Listbox &list, int row, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers,
                      list.visualRect(list.model()->index(row, 2)).center());
}

} // namespace

class TestVelmoraWindowMenus : public QObject
{
    Q_OBJECT

private slots:
    // Each accessor must return an action whose object name equals the accessor's name, so a
    // lookup by name finds the same entry. Quit and About must also carry Qt's QuitRole and
    // AboutRole, which Qt uses to place them in the application menu on macOS.
    void everyEntryIsFoundByItsName()
    {
        MainWindowFixture fixture;
        const VelmoraWindow *w = fixture.open();
        const QList<QPair<const char *, Accessor>> entries = {
            { "HelpMenu", &VelmoraWindow::HelpMenu },
            { "HelpWebsite", &VelmoraWindow::HelpWebsite },
            { "UntitledSeparator3", &VelmoraWindow::UntitledSeparator3 },
            { "HelpUserManual", &VelmoraWindow::HelpUserManual },
            { "EditMenu", &VelmoraWindow::EditMenu },
            { "EditDisableSelection", &VelmoraWindow::EditDisableSelection },
            { "EditEnableSelection", &VelmoraWindow::EditEnableSelection },
            { "UntitledSeparator0", &VelmoraWindow::UntitledSeparator0 },
            { "EditSelectAll", &VelmoraWindow::EditSelectAll },
            { "UntitledMenu0", &VelmoraWindow::UntitledMenu0 },
            { "EditPaste", &VelmoraWindow::EditPaste },
            { "EditCopy", &VelmoraWindow::EditCopy },
            { "EditCut", &VelmoraWindow::EditCut },
            { "UntitledMenu1", &VelmoraWindow::UntitledMenu1 },
            { "EditUndo", &VelmoraWindow::EditUndo },
            { "FileMenu", &VelmoraWindow::FileMenu },
            { "FileQuit", &VelmoraWindow::FileQuit },
            { "UntitledSeparator", &VelmoraWindow::UntitledSeparator },
            { "FileExport", &VelmoraWindow::FileExport },
            { "FileOpenDNGFolder", &VelmoraWindow::FileOpenDNGFolder },
            { "UntitledSeparator1", &VelmoraWindow::UntitledSeparator1 },
            { "FileReload", &VelmoraWindow::FileReload },
            { "FileDeleteProfile", &VelmoraWindow::FileDeleteProfile },
            { "UntitledSeparator2", &VelmoraWindow::UntitledSeparator2 },
            { "FileRenameProfile", &VelmoraWindow::FileRenameProfile },
            { "AppleAbout", &VelmoraWindow::AppleAbout },
        };
        for (const auto &[name, accessor] : entries)
            QCOMPARE((w->*accessor)()->objectName(), QString::fromLatin1(name));
        QCOMPARE(w->FileQuit()->menuRole(), QAction::QuitRole);
        QCOMPARE(w->AppleAbout()->menuRole(), QAction::AboutRole);
    }

    // The rows give this pattern: Open folder needs a found active folder; Enable, Disable and
    // Delete need rows in the list; Export needs at least one selected row; Rename needs exactly
    // one; Reload, About, Manual and Web site are on in every row.
    void commandsAreEnabledByTheListAndTheFolder_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("profiles");
        QTest::addColumn<QList<int>>("selected");
        // Open folder, Export, Reload, About, Enable, Disable, Delete, Rename, Manual, Web site
        QTest::addColumn<QList<bool>>("enabled");

        // No folders are made, so Open folder is off too, unlike the "empty list" row where the
        // folders exist but hold no profile.
        QTest::newRow("active folder not found")
            << false << false << QList<int> {}
            << QList<bool> { false, false, true, true, false, false, false, false, true, true };
        QTest::newRow("empty list") << true << false << QList<int> {}
                                    << QList<bool> { true, false, true, true, false, false, false, false, true, true };
        QTest::newRow("rows, none selected")
            << true << true << QList<int> {}
            << QList<bool> { true, false, true, true, true, true, true, false, true, true };
        QTest::newRow("one selected") << true << true << QList<int> { 1 }
                                      << QList<bool> { true, true, true, true, true, true, true, true, true, true };
        // Two rows turn Rename off while Export stays on: 0 and 2 are chosen so the selection is
        // not contiguous.
        QTest::newRow("two selected") << true << true << QList<int> { 0, 2 }
                                      << QList<bool> { true, true, true, true, true, true, true, false, true, true };
    }

    // Profiles imply the folders through addThreeProfiles; folder alone makes them empty; neither
    // leaves the active folder missing. Rows are selected through Selected after the window is
    // open, so the enabling has to follow a selection that is set in code and does not come from a
    // click.
    void commandsAreEnabledByTheListAndTheFolder()
    {
        QFETCH(bool, folder);
        QFETCH(bool, profiles);
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, enabled);
        MainWindowFixture fixture;
        if (profiles)
            addThreeProfiles(fixture);
        else if (folder)
            fixture.makeProfileFolders();
        VelmoraWindow *w = fixture.open();
        for (int row : selected)
            w->ProfileList->Selected(row, true);
        QCOMPARE(enabledCommands(*w), enabled);
    }

    // The folder was found at opening and then deleted, yet Reload leaves Open folder on: the
    // result matches the "empty list" row, not the "active folder not found" row.
    void openFolderStaysEnabledOnceTheFolderWasFound()
    {
        MainWindowFixture fixture;
        addThreeProfiles(fixture);
        VelmoraWindow *w = fixture.open();
        QVERIFY(QDir(fixture.activeFolder()).removeRecursively());
        w->FileReload_Action();
        QCOMPARE(w->ProfileList->ListCount(), 0);
        QCOMPARE(enabledCommands(*w),
                 QList<bool>({ true, false, true, true, false, false, false, false, true, true }));
    }

    // Each shortcut is sent right after a click, with no wait in between, so the enabling must
    // already match the new selection when the key arrives. Disabled actions do not emit
    // triggered, which the spies count.
    void shortcutSeesTheSelectionAtOnce()
    {
        MainWindowFixture fixture;
        addThreeProfiles(fixture);
        VelmoraWindow *w = fixture.open();
        // Waiting for activation lets the window's shortcuts receive the key presses sent to the
        // list.
        QVERIFY(QTest::qWaitForWindowActive(w));
        Listbox &list = *w->ProfileList;
        QSignalSpy rename(w->FileRenameProfile(), &QAction::triggered);
        QSignalSpy exportCommand(w->FileExport(), &QAction::triggered);

        // With three rows but none selected, both Rename and Export are off, so neither spy
        // counts.
        QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(rename.count(), 0);
        QCOMPARE(exportCommand.count(), 0);

        clickRow(list, 1);
        QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(rename.count(), 1);

        // Two rows are now selected, so the second Ctrl+R leaves the rename count at 1, while
        // Export, still on, fires once.
        clickRow(list, 2, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_R, Qt::ControlModifier);
        // Export asks for a folder: the chooser is cancelled as it comes up.
        const ModalAnswers answers;
        QTest::keyClick(&list, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(rename.count(), 1);
        QCOMPARE(exportCommand.count(), 1);
    }
};

VELMORA_TEST_MAIN(TestVelmoraWindowMenus)
#include "tst_velmorawindowmenus.moc"
