// cvPopupMenu: selection rules, Change, drawing from the test artwork and the
// real native menu, driven from a timer while it is open.
#include <functional>
#include <memory>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "controls/cvpopupmenu.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "pixels.h"
#include "testartwork.h"
#include "testmain.h"

namespace {

// Colours searched for in grabbed images to tell whether the closed popup drew its text, and
// whether in the enabled or the disabled colour.
const QRgb TextColour = qRgb(195, 196, 195);
const QRgb DisabledTextColour = qRgb(127, 127, 127);

// A 258 x 20 popup, the camera popup's size, counting its Change events.
struct Popup
{
    // ListIndex is applied before Change is attached, so the starting selection adds nothing to
    // changes.
    explicit Popup(const QStringList &texts = {}, int selected = -1)
    {
        menu.resize(258, 20);
        for (const QString &text : texts)
            menu.addRow(text);
        menu.ListIndex(selected);
        menu.Change = [this] { ++changes; };
    }

    cvPopupMenu menu;
    int changes = 0;
};

// Runs `act` once on the native menu as soon as it is open, for as long as
// the returned timer lives.
std::unique_ptr<QTimer> whenMenuOpens(std::function<void(QMenu *)> act)
{
    // Polls every 10 ms for an active popup that is a QMenu; the timer stops before act runs, so
    // act runs at most once even if it leaves the menu open.
    auto poll = std::make_unique<QTimer>();
    // The returned unique_ptr owns the timer the lambda captures; destroying it stops the polling,
    // so callers keep it in a local for the rest of the test.
    QObject::connect(poll.get(), &QTimer::timeout, poll.get(), [timer = poll.get(), act] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            timer->stop();
            act(menu);
        }
    });
    poll->start(10);
    return poll;
}

void clickItem(QMenu *menu, int index)
{
    const QAction *action = menu->actions().at(index);
    // Clicks the centre of the item's rectangle; actionGeometry takes a non-const pointer, hence
    // the cast.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(const_cast<QAction *>(action)).center());
}

// The text area: right of the left cap, left of the handle.
QRect textArea()
{
    // For the 258-pixel popup the area starts at x = 10 and is 258 - 20 - 14 = 224 wide, ending at
    // x = 233, ahead of the handle that begins at x = 238.
    return QRect(10, 0, 258 - 20 - 14, 20);
}

} // namespace

class TestCvPopupMenu : public QObject
{
    Q_OBJECT

private slots:
    void listIndexClamps_data();
    void listIndexClamps();
    void rowEditsMoveTheSelection_data();
    void rowEditsMoveTheSelection();
    void rowsAndTags();
    void deleteAllRowsRaisesOneChange();
    void sharedTextStyle();
    void closedLookAndText_data();
    void closedLookAndText();
    void filledBeforeShownDrawsAtShownSize();
    void pressOutsideOrDisabledIsDeclined_data();
    void pressOutsideOrDisabledIsDeclined();
    void pressShowsOpenLookUntilMenuCloses();
    void chosenItemRaisesChange_data();
    void chosenItemRaisesChange();
    void dismissedMenuChangesNothing();
    void menuMirrorsTheRows();
    void firstItemIsPadded_data();
    void firstItemIsPadded();
};

void TestCvPopupMenu::listIndexClamps_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("expected");
    // ListIndex clamps: with 3 rows, 7 gives 2 and -5 gives -1, and with no rows any value gives
    // -1.
    QTest::newRow("above the last") << 3 << 7 << 2;
    QTest::newRow("below -1") << 3 << -5 << -1;
    QTest::newRow("in range") << 3 << 1 << 1;
    QTest::newRow("none") << 3 << -1 << -1;
    QTest::newRow("no rows, positive") << 0 << 4 << -1;
    QTest::newRow("no rows, zero") << 0 << 0 << -1;
}

void TestCvPopupMenu::listIndexClamps()
{
    QFETCH(int, rows);
    QFETCH(int, assigned);
    QFETCH(int, expected);
    QStringList texts;
    for (int i = 0; i < rows; ++i)
        texts << QStringLiteral("row %1").arg(i);
    Popup popup(texts);

    // Every assignment raises Change, even one that leaves the index where it was, so assigning
    // the same value again takes changes from 1 to 2.
    popup.menu.ListIndex(assigned);
    QCOMPARE(popup.menu.ListIndex(), expected);
    QCOMPARE(popup.changes, 1);
    popup.menu.ListIndex(assigned);
    QCOMPARE(popup.changes, 2);
}

void TestCvPopupMenu::rowEditsMoveTheSelection_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QStringList>("expectedRows");

    const QStringList abcd { "a", "b", "c", "d" };
    // Removing the selected row keeps its index unless it was the last, when the index drops by
    // one; rows removed below the selection shift it down, and indices outside the rows are
    // ignored.
    QTest::newRow("remove selected, not last") << abcd << 1 << "remove" << 1 << 1 << QStringList { "a", "c", "d" };
    QTest::newRow("remove selected last") << abcd << 3 << "remove" << 3 << 2 << QStringList { "a", "b", "c" };
    QTest::newRow("remove below selection") << abcd << 2 << "remove" << 0 << 1 << QStringList { "b", "c", "d" };
    QTest::newRow("remove above selection") << abcd << 1 << "remove" << 3 << 1 << QStringList { "a", "b", "c" };
    QTest::newRow("remove the only row") << QStringList { "a" } << 0 << "remove" << 0 << -1 << QStringList {};
    QTest::newRow("remove below 0") << abcd << 2 << "remove" << -1 << 2 << abcd;
    QTest::newRow("remove past the end") << abcd << 2 << "remove" << 4 << 2 << abcd;
    QTest::newRow("remove, none selected") << abcd << -1 << "remove" << 0 << -1 << QStringList { "b", "c", "d" };
    // Inserting below the selected index shifts it up; inserting at it keeps the index, so the new
    // row becomes the selected one; an index past the end appends and one below 0 is ignored.
    QTest::newRow("insert below selection") << abcd << 2 << "insert" << 0 << 3 << QStringList { "x", "a", "b", "c", "d" };
    QTest::newRow("insert at selection") << abcd << 2 << "insert" << 2 << 2 << QStringList { "a", "b", "x", "c", "d" };
    QTest::newRow("insert above selection") << abcd << 1 << "insert" << 3 << 1 << QStringList { "a", "b", "c", "x", "d" };
    QTest::newRow("insert past the end") << abcd << 1 << "insert" << 9 << 1 << QStringList { "a", "b", "c", "d", "x" };
    QTest::newRow("insert below 0") << abcd << 1 << "insert" << -1 << 1 << abcd;
    QTest::newRow("insert, none selected") << abcd << -1 << "insert" << 0 << -1 << QStringList { "x", "a", "b", "c", "d" };
}

void TestCvPopupMenu::rowEditsMoveTheSelection()
{
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(QString, edit);
    QFETCH(int, index);
    QFETCH(int, expectedIndex);
    QFETCH(QStringList, expectedRows);
    Popup popup(texts, selected);

    if (edit == QLatin1String("remove"))
        popup.menu.removeRow(index);
    else
        popup.menu.InsertRow(index, QStringLiteral("x"));

    QStringList rows;
    for (int i = 0; i < popup.menu.ListCount(); ++i)
        rows << popup.menu.List(i);
    QCOMPARE(rows, expectedRows);
    QCOMPARE(popup.menu.ListIndex(), expectedIndex);
    // Text follows the selected row; with index -1, value() yields an empty string.
    QCOMPARE(popup.menu.Text(), expectedRows.value(expectedIndex));
    // Row edits never raise Change, even when they move or clear the selection.
    QCOMPARE(popup.changes, 0);
}

void TestCvPopupMenu::rowsAndTags()
{
    Popup popup;
    popup.menu.addRow(QStringLiteral("a"));
    popup.menu.addSeparator();
    // Rows are now b, a and the separator, which List reports as "-".
    popup.menu.InsertRow(0, QStringLiteral("b"));
    QCOMPARE(popup.changes, 0);
    QCOMPARE(popup.menu.ListCount(), 3);
    QCOMPARE(popup.menu.List(2), QStringLiteral("-"));

    // Rows carry the empty string, a separator no tag at all.
    QCOMPARE(popup.menu.RowTag(0).typeId(), QMetaType::QString);
    QCOMPARE(popup.menu.RowTag(1), QVariant(QString()));
    QVERIFY(!popup.menu.RowTag(2).isValid());

    // Setting a tag outside 0..2 is ignored: reading index 3 or -1 afterwards still gives an
    // invalid variant.
    popup.menu.RowTag(1, 42);
    popup.menu.RowTag(3, 7);
    popup.menu.RowTag(-1, 7);
    QCOMPARE(popup.menu.RowTag(1), QVariant(42));
    QVERIFY(!popup.menu.RowTag(3).isValid());
    QVERIFY(!popup.menu.RowTag(-1).isValid());
    // Out-of-range List and the Text of a popup with nothing selected both give an empty string.
    QCOMPARE(popup.menu.List(3), QString());
    QCOMPARE(popup.menu.List(-1), QString());
    QCOMPARE(popup.menu.Text(), QString());
}

void TestCvPopupMenu::deleteAllRowsRaisesOneChange()
{
    Popup popup({ "a", "Camera" }, 1);
    popup.menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
    QVERIFY(countOf(grabbed(popup.menu), textArea(), TextColour) > 0);

    // Clearing a popup whose selection was row 1 raises exactly one Change and leaves no text: the
    // strip from x = 8 to x = 237, between the left cap and the handle, is all fill colour.
    popup.menu.DeleteAllRows();
    QCOMPARE(popup.changes, 1);
    QCOMPARE(popup.menu.ListCount(), 0);
    QCOMPARE(popup.menu.ListIndex(), -1);
    QCOMPARE(popup.menu.Text(), QString());
    QVERIFY(allOf(grabbed(popup.menu), QRect(8, 0, 258 - 28, 20), testArt("PopupFill").colour()));
}

// Text font and size are shared by every popup, those made before the change and after it; the
// defaults are restored at the end so later tests start from System at size 0.
void TestCvPopupMenu::sharedTextStyle()
{
    Popup first;
    Popup second;
    QCOMPARE(first.menu.TextFont(), QStringLiteral("System"));
    QCOMPARE(first.menu.TextSize(), 0);

    first.menu.TextFont(QStringLiteral("Serif"));
    first.menu.TextSize(14);
    Popup later;
    QCOMPARE(second.menu.TextFont(), QStringLiteral("Serif"));
    QCOMPARE(later.menu.TextSize(), 14);

    later.menu.TextFont(QStringLiteral("System"));
    later.menu.TextSize(0);
    QCOMPARE(first.menu.TextFont(), QStringLiteral("System"));
    QCOMPARE(first.menu.TextSize(), 0);
}

void TestCvPopupMenu::closedLookAndText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("textShown");
    QTest::newRow("enabled") << "Camera" << true << true;
    QTest::newRow("disabled") << "Camera" << false << true;
    // A text of blanks draws no text pixels, while a separator row's "-" is drawn as text.
    QTest::newRow("blanks only") << "   " << true << false;
    QTest::newRow("separator") << "-" << true << true;
}

void TestCvPopupMenu::closedLookAndText()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, textShown);
    Popup popup;
    popup.menu.addRow(text);
    popup.menu.setEnabled(enabled);
    popup.menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
    popup.menu.ListIndex(0);

    const QImage shot = grabbed(popup.menu);
    // The closed look: the 8-pixel left cap, the 20-pixel handle at x = 238, and fill at both ends
    // of the strip between them, x = 8 and x = 237.
    QVERIFY(allOf(shot, QRect(0, 0, 8, 20), testArt("PopupLeft").colour()));
    QVERIFY(allOf(shot, QRect(258 - 20, 0, 20, 20), testArt("PopupHandle").colour()));
    QCOMPARE(shot.pixel(8, 19), testArt("PopupFill").colour());
    QCOMPARE(shot.pixel(258 - 21, 0), testArt("PopupFill").colour());
    const QRgb wanted = enabled ? TextColour : DisabledTextColour;
    const QRgb other = enabled ? DisabledTextColour : TextColour;
    QCOMPARE(countOf(shot, textArea(), wanted) > 0, textShown);
    // The text appears only in the colour matching the enabled state, never in the other.
    QCOMPARE(countOf(shot, textArea(), other), 0);
    // The text stays clear of the handle.
    QVERIFY(allOf(shot, QRect(258 - 20, 0, 20, 20), testArt("PopupHandle").colour()));
}

// Rows and selection are set while the popup is unsized and hidden; the grab must still show the
// handle at the 258-pixel width and the text.
void TestCvPopupMenu::filledBeforeShownDrawsAtShownSize()
{
    QWidget window;
    cvPopupMenu menu(&window);
    menu.addRow(QStringLiteral("Camera"));
    menu.ListIndex(0);
    menu.setGeometry(10, 10, 258, 20);
    window.resize(300, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shot = grabbed(menu);
    QVERIFY(allOf(shot, QRect(258 - 20, 0, 20, 20), testArt("PopupHandle").colour()));
    QVERIFY(countOf(shot, textArea(), TextColour) > 0);
}

void TestCvPopupMenu::pressOutsideOrDisabledIsDeclined_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("taken");
    QTest::newRow("inside") << 5 << 5 << true << true;
    // The hit test includes the right and bottom edges, so (258, 20) is taken while x = -1 and y =
    // 21 are not.
    QTest::newRow("right and bottom edges") << 258 << 20 << true << true;
    QTest::newRow("left of it") << -1 << 5 << true << false;
    QTest::newRow("below it") << 5 << 21 << true << false;
    QTest::newRow("disabled") << 5 << 5 << false << false;
}

void TestCvPopupMenu::pressOutsideOrDisabledIsDeclined()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, enabled);
    QFETCH(bool, taken);
    Popup popup({ "a" }, 0);
    popup.changes = 0;
    popup.menu.setEnabled(enabled);
    popup.menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
    bool menuShown = false;
    const auto driver = whenMenuOpens([&](QMenu *menu) {
        menuShown = true;
        menu->close();
    });

    // Calling Event_MouseDown directly, a taken press switches to the selected artwork at once and
    // starts the PopupTimer child; the native menu opens later, so its opening is awaited with
    // QTRY.
    QCOMPARE(popup.menu.Event_MouseDown(x, y), taken);
    QCOMPARE(grabbed(popup.menu).pixel(0, 0), testArt(taken ? "PopupLeftSel" : "PopupLeft").colour());
    QCOMPARE(popup.menu.findChild<PopupTimer *>()->isActive(), taken);
    QTRY_COMPARE(menuShown, taken);
    // Closing the menu without choosing raises no Change.
    QCOMPARE(popup.changes, 0);
}

void TestCvPopupMenu::pressShowsOpenLookUntilMenuCloses()
{
    Popup popup({ "a", "b" }, 0);
    popup.menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
    QImage whileOpen;
    const auto driver = whenMenuOpens([&](QMenu *menu) {
        whileOpen = grabbed(popup.menu);
        menu->close();
    });

    QTest::mouseClick(&popup.menu, Qt::LeftButton, {}, QPoint(100, 10));
    // The grab is taken while the menu is open, when the popup uses the Sel artwork for cap, fill
    // and handle but still draws its text; the plain look returns only after the menu closes, so
    // that check waits with QTRY.
    QTRY_VERIFY(!whileOpen.isNull());
    QVERIFY(allOf(whileOpen, QRect(0, 0, 8, 20), testArt("PopupLeftSel").colour()));
    QVERIFY(allOf(whileOpen, QRect(258 - 20, 0, 20, 20), testArt("PopupHandleSel").colour()));
    QCOMPARE(whileOpen.pixel(8, 0), testArt("PopupFillSel").colour());
    QVERIFY(countOf(whileOpen, textArea(), TextColour) > 0);
    QTRY_COMPARE(grabbed(popup.menu).pixel(0, 0), testArt("PopupLeft").colour());
}

void TestCvPopupMenu::chosenItemRaisesChange_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");
    QTest::newRow("another row") << 0 << 2 << 2 << 1;
    // Choosing the already-checked row still raises Change once; with the separator-first rows
    // item 0 is a separator, and clicking it changes nothing.
    QTest::newRow("the checked row") << 2 << 2 << 2 << 1;
    QTest::newRow("none selected before") << -1 << 0 << 0 << 1;
    QTest::newRow("the padded separator") << 0 << 0 << 0 << 0;
}

void TestCvPopupMenu::chosenItemRaisesChange()
{
    QFETCH(int, selected);
    QFETCH(int, item);
    QFETCH(int, expected);
    QFETCH(int, changes);
    // The data tag alone chooses the row set that starts with a separator.
    const bool separatorFirst = QByteArray(QTest::currentDataTag()) == "the padded separator";
    Popup popup(separatorFirst ? QStringList { "-", "b", "c" } : QStringList { "a", "b", "c" }, selected);
    popup.changes = 0;
    popup.menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
    bool closed = false;
    const auto driver = whenMenuOpens([&](QMenu *menu) {
        clickItem(menu, item);
        closed = true;
    });

    QTest::mouseClick(&popup.menu, Qt::LeftButton, {}, QPoint(100, 10));
    QTRY_VERIFY(closed);
    QTRY_COMPARE(grabbed(popup.menu).pixel(0, 0), testArt("PopupLeft").colour());
    QCOMPARE(popup.changes, changes);
    QCOMPARE(popup.menu.ListIndex(), expected);
}

void TestCvPopupMenu::dismissedMenuChangesNothing()
{
    // Run with two rows and with none: selecting 1 clamps to 1 and to -1, which texts.size() - 1
    // matches in both, and Escape must leave that index and raise no Change.
    for (const QStringList &texts : { QStringList { "a", "b" }, QStringList {} }) {
        Popup popup(texts, 1);
        popup.changes = 0;
        popup.menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
        bool dismissed = false;
        const auto driver = whenMenuOpens([&](QMenu *menu) {
            QTest::keyClick(menu, Qt::Key_Escape);
            dismissed = true;
        });

        QTest::mouseClick(&popup.menu, Qt::LeftButton, {}, QPoint(100, 10));
        QTRY_VERIFY(dismissed);
        QTRY_COMPARE(grabbed(popup.menu).pixel(0, 0), testArt("PopupLeft").colour());
        QCOMPARE(popup.changes, 0);
        QCOMPARE(popup.menu.ListIndex(), texts.size() - 1);
    }
}

void TestCvPopupMenu::menuMirrorsTheRows()
{
    QWidget window;
    window.move(40, 30);
    window.resize(400, 100);
    cvPopupMenu menuControl(&window);
    menuControl.setGeometry(38, 21, 258, 20);
    menuControl.addRow(QStringLiteral("All Cameras"));
    menuControl.addSeparator();
    menuControl.addRow(QStringLiteral("Tom & Jerry"));
    menuControl.addRow(QStringLiteral("Model Y"));
    menuControl.ListIndex(3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList texts;
    QList<bool> checked;
    QList<bool> separators;
    QPoint shownAt;
    const auto driver = whenMenuOpens([&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            texts << action->text();
            checked << action->isChecked();
            separators << action->isSeparator();
        }
        shownAt = menu->pos();
        menu->close();
    });
    QTest::mouseClick(&menuControl, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(texts.size(), 4);

    QCOMPARE(texts.at(0).trimmed(), QStringLiteral("All Cameras"));
    // The ampersand is doubled so the menu shows it literally instead of as a shortcut marker; the
    // first item is trimmed because it may be padded.
    QCOMPARE(texts.mid(2), (QStringList { "Tom && Jerry", "Model Y" }));
    QCOMPARE(separators, (QList<bool> { false, true, false, false }));
    // Only the selected row, index 3, is checked, and the separator stays an action of its own.
    QCOMPARE(checked, (QList<bool> { false, false, false, true }));
    // The menu opens with its top-left corner at the control's global origin.
    QCOMPARE(shownAt, menuControl.mapToGlobal(QPoint(0, 0)));
}

void TestCvPopupMenu::firstItemIsPadded_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("padded");
    QTest::newRow("short text") << "All Cameras" << true;
    QTest::newRow("separator") << "-" << true;
    QTest::newRow("text wider than the limit") << QString(40, QLatin1Char('W')) << false;
}

// The first item gets trailing whitespace, starting with a space, until it reaches the limit
// measured at text size 16, 258 - 22 = 236; dropping the last character must bring it back under
// the limit, so the padding is the least that reaches it. Text already wider than the limit is
// left as it is, and the second item stays unpadded.
void TestCvPopupMenu::firstItemIsPadded()
{
    QFETCH(QString, first);
    QFETCH(bool, padded);
    Popup popup({ first, "second" });
    popup.menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup.menu));
    QStringList texts;
    const auto driver = whenMenuOpens([&](QMenu *menu) {
        for (QAction *action : menu->actions())
            texts << action->text();
        menu->close();
    });
    QTest::mouseClick(&popup.menu, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(texts.size(), 2);

    // A 1 x 1 picture serves only to get a Graphics to measure strings with.
    const PicturePtr scratch = Picture::NewPicture(1, 1);
    Graphics *measure = scratch->Graphics();
    measure->TextSize(16);
    const int limit = 258 - 22;
    QCOMPARE(texts.at(1), QStringLiteral("second"));
    if (!padded) {
        QCOMPARE(texts.at(0), first);
        return;
    }
    QVERIFY(texts.at(0).startsWith(first + QLatin1Char(' ')));
    QCOMPARE(texts.at(0).trimmed(), first);
    QVERIFY(measure->StringWidth(texts.at(0)) >= limit);
    QVERIFY(measure->StringWidth(texts.at(0).chopped(1)) < limit);
}

VELMORA_TEST_MAIN(TestCvPopupMenu)
#include "tst_cvpopupmenu.moc"
