// MenuBar: entries found by name at any depth, menus included.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "framework/menubar.h"

// Checks that MenuBar::Lookup finds an action by object name anywhere in the bar. A menu is found
// through its action whether the name is set on the menu or on that action.
class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void lookupAtAnyDepth_data();
    void lookupAtAnyDepth();
};

void TestMenuBar::lookupAtAnyDepth_data()
{
    QTest::addColumn<QString>("name");
    // Separators are the exception: their caption is empty yet they are found, and
    // lookupAtAnyDepth tells them apart by name.
    QTest::addColumn<QString>("caption"); // empty: not found
    QTest::newRow("menu by its own name") << "FileMenu" << "File";
    QTest::newRow("menu by its action's name") << "EditMenu" << "Edit";
    QTest::newRow("item") << "FileReload" << "Reload";
    QTest::newRow("separator") << "UntitledSeparator1" << "";
    QTest::newRow("item in a submenu") << "Deep" << "Deep item";
    QTest::newRow("unknown") << "Nothing" << "";
    // Lookup is case-sensitive, so the same name in lower case finds nothing.
    QTest::newRow("letter case counts") << "filereload" << "";
}

void TestMenuBar::lookupAtAnyDepth()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    MenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(QStringLiteral("Reload"))->setObjectName(QStringLiteral("FileReload"));
    file->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator1"));
    QMenu *edit = bar.addMenu(QStringLiteral("Edit"));
    // Names the menu's action instead of the menu, the second way a menu can be found.
    edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    // The submenu itself is left unnamed, so only its item can be reached by name.
    QMenu *sub = edit->addMenu(QStringLiteral("More"));
    sub->addAction(QStringLiteral("Deep item"))->setObjectName(QStringLiteral("Deep"));

    QAction *found = bar.Lookup(name);
    const bool separator = name.startsWith(QLatin1String("UntitledSeparator"));
    // The entry must be found exactly when a caption is expected or the name is a separator's,
    // since a missing entry and a separator both have empty text.
    QCOMPARE(found != nullptr, !caption.isEmpty() || separator);
    if (found) {
        QCOMPARE(found->text(), caption);
        QCOMPARE(found->isSeparator(), separator);
    }
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
