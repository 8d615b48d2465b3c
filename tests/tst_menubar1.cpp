// The shared menu bar: its menus and entries with their names, captions,
// shortcuts and roles, and the standard editing commands.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "core/localization.h"
#include "testmain.h"
#include "windows/menubar1.h"

class TestMenuBar1 : public QObject
{
    Q_OBJECT

private slots:
    // Releases the shared bar after every test function and every data row.
    void cleanup() { MenuBar1::release(); }

    void oneSharedBarWithThreeMenus()
    {
        // A second call must return the same pointer: the bar is shared, not built per call.
        MenuBar1 *bar = MenuBar1::instance();
        QCOMPARE(MenuBar1::instance(), bar);
        QStringList menus;
        // The bar's top-level actions are its menus. Object name and caption are joined so one
        // list comparison covers both.
        for (const QAction *menu : bar->actions())
            menus.append(menu->objectName() + " " + menu->text());
        QCOMPARE(menus, QStringList({ "FileMenu File", "EditMenu Edit", "HelpMenu Help" }));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("position");
        // Separators have no caption, so "-" stands for one and is checked with isSeparator
        // instead of text.
        QTest::addColumn<QString>("caption"); // "-" for a separator
        QTest::addColumn<QKeySequence>("shortcut");

        // Adds one row tagged with the entry's object name, which entries reads back as the name
        // to look up. The shortcut defaults to an empty sequence, as separators, About and the web
        // site entry must have.
        const auto entry = [](const char *name, const char *menu, int position, const QString &caption,
                              const QKeySequence &shortcut = {}) {
            QTest::newRow(name) << QString::fromLatin1(menu) << position << caption << shortcut;
        };
        // Positions count separators too, so File and Edit each hold ten actions and Help holds
        // three.
        entry("AppleAbout", "FileMenu", 0, DefaultLocalization::klAbout());
        entry("FileRenameProfile", "FileMenu", 1, Localization::klRenameProfile(), Qt::CTRL | Qt::Key_R);
        entry("UntitledSeparator2", "FileMenu", 2, "-");
        entry("FileDeleteProfile", "FileMenu", 3, Localization::klDeleteString(), Qt::CTRL | Qt::Key_D);
        entry("FileReload", "FileMenu", 4, Localization::kLReloadProfiles(), Qt::CTRL | Qt::Key_L);
        entry("UntitledSeparator1", "FileMenu", 5, "-");
        entry("FileOpenDNGFolder", "FileMenu", 6, Localization::kLOpenDNGProfileFolder(), Qt::CTRL | Qt::Key_F);
        entry("FileExport", "FileMenu", 7, Localization::KlExportDNGProfiles(), Qt::CTRL | Qt::Key_E);
        entry("UntitledSeparator", "FileMenu", 8, "-");
        entry("FileQuit", "FileMenu", 9, Localization::klQuit(), Qt::CTRL | Qt::Key_Q);
        entry("EditUndo", "EditMenu", 0, Localization::klUndo(), Qt::CTRL | Qt::Key_Z);
        entry("UntitledMenu1", "EditMenu", 1, "-");
        entry("EditCut", "EditMenu", 2, Localization::klCut(), Qt::CTRL | Qt::Key_X);
        entry("EditCopy", "EditMenu", 3, Localization::klCopy(), Qt::CTRL | Qt::Key_C);
        entry("EditPaste", "EditMenu", 4, Localization::klPaste(), Qt::CTRL | Qt::Key_V);
        entry("UntitledMenu0", "EditMenu", 5, "-");
        entry("EditSelectAll", "EditMenu", 6, DefaultLocalization::kLSelectAll(), Qt::CTRL | Qt::Key_A);
        entry("UntitledSeparator0", "EditMenu", 7, "-");
        entry("EditEnableSelection", "EditMenu", 8, Localization::klEnableSelection(), Qt::CTRL | Qt::Key_1);
        entry("EditDisableSelection", "EditMenu", 9, Localization::KLDisableSelection(), Qt::CTRL | Qt::Key_0);
        entry("HelpUserManual", "HelpMenu", 0, Localization::klUserManual(), Qt::CTRL | Qt::Key_Question);
        entry("UntitledSeparator3", "HelpMenu", 1, "-");
        entry("HelpWebsite", "HelpMenu", 2, "Corvane Photo");
    }

    void entries()
    {
        QFETCH(QString, menu);
        QFETCH(int, position);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        const MenuBar1 *bar = MenuBar1::instance();
        // The row tag is the object name, so no separate name column is needed.
        const QString name = QString::fromLatin1(QTest::currentDataTag());

        QAction *entry = bar->Lookup(name);
        QVERIFY(entry);
        // Menus are found through Lookup as well; menu() gives the QMenu behind the menu's action.
        const QMenu *parent = bar->Lookup(menu)->menu();
        QVERIFY(parent);
        // indexOf gives -1 when the entry sits in another menu, which fails against any listed
        // position.
        QCOMPARE(parent->actions().indexOf(entry), position);
        QCOMPARE(parent->actions().size(), menu == "HelpMenu" ? 3 : 10);
        QCOMPARE(entry->isSeparator(), caption == "-");
        if (!entry->isSeparator())
            QCOMPARE(entry->text(), caption);
        // Also compared for separators, whose expected shortcut is the empty default.
        QCOMPARE(entry->shortcut(), shortcut);
        // Only About and Quit carry roles, which let Qt move them into the application menu on
        // macOS. Every other entry must keep NoRole so it stays where the table puts it.
        const QAction::MenuRole role = name == "AppleAbout" ? QAction::AboutRole
            : name == "FileQuit"                            ? QAction::QuitRole
                                                            : QAction::NoRole;
        // Separators are skipped here.
        if (!entry->isSeparator())
            QCOMPARE(entry->menuRole(), role);
    }

    void editingCommandsActOnTheFocusedField()
    {
        const MenuBar1 *bar = MenuBar1::instance();
        QWidget window;
        auto *field = new QLineEdit("Velmora", &window);
        window.show();
        // The commands act on the focused field, so the window must be active and the field must
        // hold focus before any trigger. QTRY_VERIFY waits because focus arrives through the event
        // loop.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        bar->Lookup("EditSelectAll")->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("Velmora"));
        bar->Lookup("EditCut")->trigger();
        // Cut empties the field and puts the selected text on the clipboard.
        QCOMPARE(field->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Velmora"));
        // Undo brings the cut text back, so the command reached the field's own undo history.
        bar->Lookup("EditUndo")->trigger();
        QCOMPARE(field->text(), QStringLiteral("Velmora"));
        field->setText("X1 ");
        // Moves the cursor to the end without selecting, so the paste appends: "X1 " plus
        // "Velmora" gives "X1 Velmora".
        field->end(false);
        bar->Lookup("EditPaste")->trigger();
        QCOMPARE(field->text(), QStringLiteral("X1 Velmora"));
        // Selects the first two characters, "X1", which copy must then put on the clipboard.
        field->setSelection(0, 2);
        bar->Lookup("EditCopy")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("X1"));
    }
};

VELMORA_TEST_MAIN(TestMenuBar1)
#include "tst_menubar1.moc"
