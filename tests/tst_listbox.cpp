// Listbox on a real view, offscreen: rows handed to the view in one batch,
// CellAction only for the user's changes, sorting by heading with the
// owner's comparison and keys, the paint hooks read from grabs, the cell
// editor and its key events, selection, keys (Space ticks a box only in a
// selected row), and files dragged in and out.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "framework/celleditor.h"
#include "framework/dragitem.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "pixels.h"
#include "testutil.h"

namespace {

// A shown list with one row per text, its texts in column 1 and the row's
// number as the tag of column 0; between fields, it stands in a window
// between a field before it and one after it in the focus chain.
// beforeShown is done to the list before it is first shown.
struct ShownList
{
    // Rows go in through the list's own calls, AddRow then Cell and CellTag on LastIndex, so every
    // test starts from the path an owner takes. The constructor waits until the shown widget is
    // active and stops the run otherwise. It then processes pending events, so work the list
    // queued while filling has run before the test begins.
    explicit ShownList(const QStringList &texts, int columns = 2, bool betweenFields = false,
                       const std::function<void(Listbox &)> &beforeShown = {})
    {
        list.ColumnCount(columns);
        list.resize(320, 240);
        for (int i = 0; i < texts.size(); ++i) {
            list.AddRow(QString());
            list.Cell(list.LastIndex(), 1, texts[i]);
            list.CellTag(list.LastIndex(), 0, i);
        }
        // With betweenFields the list becomes a child of the window through the layout, so the
        // window is what must be shown; otherwise the list is shown as a top-level widget.
        QWidget *shown = &list;
        if (betweenFields) {
            auto *layout = new QVBoxLayout(&window);
            layout->addWidget(before = new QLineEdit(&window));
            layout->addWidget(&list);
            layout->addWidget(after = new QLineEdit(&window));
            window.resize(320, 320);
            shown = &window;
        }
        // beforeShown runs before show(), so handlers it installs or removes are in place for the
        // first showing; removedHandlersHearNothing relies on this to catch Open.
        if (beforeShown)
            beforeShown(list);
        shown->show();
        if (!QTest::qWaitForWindowActive(shown))
            qFatal("list not shown");
        QCoreApplication::processEvents();
    }

    // Reads through Listbox::Cell, not the model, so it reports the list's own row order, which
    // can run ahead of what the view has been told.
    QStringList texts(int column = 1) const
    {
        QStringList result;
        for (int row = 0; row < list.ListCount(); ++row)
            result << list.Cell(row, column);
        return result;
    }

    // Viewport coordinates from the view's visualRect, as the mouse events sent to the viewport
    // expect.
    QPoint centre(int row, int column) const { return list.visualRect(list.model()->index(row, column)).center(); }

    void click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, centre(row, column));
    }

    // Asks the current style where it draws the check indicator inside the cell, so a click lands
    // on the box whatever style is in use; the cell's centre need not be on it.
    QPoint checkBox(int row, int column) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualRect(list.model()->index(row, column));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    }

    // Shown only with betweenFields; otherwise before and after stay null.
    QWidget window;
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
    // Declared after window, so it is destroyed first. When laid out it is a child of window, and
    // window's destructor would otherwise delete it while it is still a member.
    Listbox list;
};

// Colours the paint hooks use, so grabbed pixels they produce can be told apart from whatever the
// style draws.
const QRgb Grey = qRgb(118, 118, 118);
const QRgb Yellow = qRgb(255, 255, 0);

// Installs a handler for every event of the list, each noting its event's
// name in `raised`.
void hearEveryEvent(Listbox &list, QStringList &raised)
{
    // raised is captured by reference, and each handler holds a copy of heard, so raised must
    // outlive the handlers installed on the list.
    const auto heard = [&raised](const char *event) { raised << QString::fromLatin1(event); };
    list.Open = [=] { heard("Open"); };
    list.CellAction = [=](int, int) { heard("CellAction"); };
    // Every handler answers as though it were absent: no sort key, no comparison, nothing painted
    // in the list's place, no key taken. The list keeps its own behaviour, so each later step of a
    // test still reaches the events that follow it.
    list.CellSortKey = [=](int, int) -> std::optional<qint64> {
        heard("CellSortKey");
        return std::nullopt;
    };
    list.CompareRows = [=](int, int, int, int &) {
        heard("CompareRows");
        return false;
    };
    list.CellTextPaint = [=](Graphics &, int, int, int, int) {
        heard("CellTextPaint");
        return false;
    };
    list.CellBackgroundPaint = [=](Graphics &, int, int) {
        heard("CellBackgroundPaint");
        return false;
    };
    list.KeyDown = [=](const QString &) {
        heard("KeyDown");
        return false;
    };
    list.DoubleClick = [=] { heard("DoubleClick"); };
    list.CellKeyDown = [=](int, int, const QString &) {
        heard("CellKeyDown");
        return false;
    };
    list.CellLostFocus = [=](int, int) { heard("CellLostFocus"); };
    list.DropObject = [=](DragItem &, int) { heard("DropObject"); };
    list.Change = [=] { heard("Change"); };
    // An empty FolderItem, so a drag of this row carries no file.
    list.RowFolderItem = [=](int) {
        heard("RowFolderItem");
        return FolderItem();
    };
}

} // namespace

class TestListbox : public QObject
{
    Q_OBJECT

private slots:
    void rowsReachTheViewInOneBatch();
    void cellsHoldWhatIsSet();
    void cellActionOnlyForUserChanges_data();
    void cellActionOnlyForUserChanges();
    void spaceTicksOnlyInASelectedRow_data();
    void spaceTicksOnlyInASelectedRow();
    void sortingByHeading_data();
    void sortingByHeading();
    void rowsAddedLaterAreSortedOnceFilled();
    void ownersKeysSortTheRowsThatHaveThem();
    void keylessRowsFollowTheKeyedOnes_data();
    void keylessRowsFollowTheKeyedOnes();
    void columnWidths_data();
    void columnWidths();
    void paintHooks_data();
    void paintHooks();
    void placesBelowTheRowsPaintedByTheOwner();
    void checkMarkKeepsItsOwnColour();
    void editing_data();
    void editing();
    void keyDownOnlyWithoutEditor();
    void removedHandlersHearNothing_data();
    void removedHandlersHearNothing();
    void selection();
    void singleSelection();
    void drops_data();
    void drops();
    void rowsDraggedOutCarryTheirFiles();
    void ownDragIsNoDrop();
};

// A rebuild of many rows reaches the view as one insertion once control
// returns, while the list's own operations see every row at once.
void TestListbox::rowsReachTheViewInOneBatch()
{
    // The list starts empty and is widened to six columns after showing. A spy counts rowsInserted
    // on the model. The second round checks that DeleteAllRows followed by a refill again yields
    // one insertion.
    ShownList shown({});
    Listbox &list = shown.list;
    list.ColumnCount(6);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    for (int round = 0; round < 2; ++round) {
        list.DeleteAllRows();
        // An empty list gives -1, one less than ListCount.
        QCOMPARE(list.LastIndex(), -1);
        for (int i = 0; i < 1000; ++i) {
            list.AddRow(QString::number(i));
            for (int column = 1; column < 6; ++column)
                list.Cell(list.LastIndex(), column, QStringLiteral("cell"));
        }
        QCOMPARE(list.ListCount(), 1000);
        QCOMPARE(list.LastIndex(), 999);
        QCOMPARE(list.Cell(999, 0), QStringLiteral("999"));
        // Before the event loop runs in this round the model has announced nothing new; the count
        // equals round only because of the insertion from the round before.
        QCOMPARE(inserted.count(), round);
        // QTRY_COMPARE spins the event loop until the model reports all 1000 rows.
        QTRY_COMPARE(list.model()->rowCount(), 1000);
        QCOMPARE(inserted.count(), round + 1);
        // The one insertion covers first row 0 through last row 999.
        QCOMPARE(inserted.last().at(1).toInt(), 0);
        QCOMPARE(inserted.last().at(2).toInt(), 999);
    }
    // DefaultRowHeight applies to rows already in the view, row 500 among them.
    list.DefaultRowHeight(18);
    QCOMPARE(list.rowHeight(500), 18);
}

void TestListbox::cellsHoldWhatIsSet()
{
    ShownList shown({ QStringLiteral("one") });
    Listbox &list = shown.list;
    const PicturePtr icon = Picture::NewPicture(16, 16);
    list.CellType(0, 0, Listbox::TypeCheckbox);
    list.CellCheck(0, 0, true);
    list.CellBold(0, 1, true);
    list.CellItalic(0, 1, true);
    list.RowPicture(0, icon);
    list.CellTag(0, 1, QStringLiteral("tag"));
    list.Heading(1, QStringLiteral("Name"));

    QCOMPARE(list.CellType(0, 0), Listbox::TypeCheckbox);
    QVERIFY(list.CellCheck(0, 0));
    QVERIFY(list.CellBold(0, 1) && list.CellItalic(0, 1));
    QVERIFY(!list.CellBold(0, 0));
    QCOMPARE(list.RowPicture(0), icon);
    QCOMPARE(list.CellTag(0, 1).toString(), QStringLiteral("tag"));
    // ShownList set column 0's tag to the row number, which is 0 here.
    QCOMPARE(list.CellTag(0, 0).toInt(), 0);
    QCOMPARE(list.Heading(1), QStringLiteral("Name"));
    // The heading set through Heading reaches the model's headerData, and the italic flag reaches
    // FontRole, so the view draws what the list holds.
    QCOMPARE(list.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(list.model()->index(0, 1).data(Qt::FontRole).value<QFont>().italic(), true);
    // Outside the rows and columns: nothing, and writes go nowhere.
    list.Cell(5, 1, QStringLiteral("x"));
    list.Cell(0, 7, QStringLiteral("x"));
    QCOMPARE(list.Cell(5, 1), QString());
    QCOMPARE(list.ListCount(), 1);
    // A negative row gives an invalid QVariant rather than a default value.
    QVERIFY(!list.CellTag(-1, 0).isValid());
}

void TestListbox::cellActionOnlyForUserChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("checked");
    // Each point is written as (row, column); the test swaps it to match the order the handler
    // records.
    QTest::addColumn<QList<QPoint>>("actions"); // (row, column)
    QTest::newRow("user ticks a box") << "click" << true << QList<QPoint> { { 1, 0 } };
    // Setting the check from code changes the cell but raises no CellAction.
    QTest::newRow("code ticks a box") << "code" << true << QList<QPoint> {};
    QTest::newRow("user edits a text") << "edit" << false << QList<QPoint> { { 1, 1 } };
    // Row 1's text is already "b", so typing it again and pressing Return leaves the text
    // unchanged and raises nothing.
    QTest::newRow("user leaves a text as it was") << "edit unchanged" << false << QList<QPoint> {};
}

void TestListbox::cellActionOnlyForUserChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, checked);
    QFETCH(QList<QPoint>, actions);
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b") });
    Listbox &list = shown.list;
    for (int row = 0; row < 2; ++row)
        list.CellType(row, 0, Listbox::TypeCheckbox);
    QList<QPoint> raised;
    // Recorded as (column, row), the reverse of the data column's order.
    list.CellAction = [&](int row, int column) { raised << QPoint(column, row); };

    if (change == QLatin1String("click")) {
        // The click goes to the style's check indicator, not the cell's centre.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, shown.checkBox(1, 0));
    } else if (change == QLatin1String("code")) {
        list.CellCheck(1, 0, true);
    } else {
        // The edit rows open an editor on cell (1,1), type into it and commit with Return.
        // QTRY_VERIFY runs the event loop, so an editor that closes later from the loop is still
        // caught.
        list.EditCell(1, 1);
        QVERIFY(list.ActiveCell());
        QTest::keyClicks(list.ActiveCell(), change == QLatin1String("edit") ? QStringLiteral("new") : QStringLiteral("b"));
        QTest::keyClick(list.ActiveCell(), Qt::Key_Return);
        QTRY_VERIFY(!list.ActiveCell());
    }

    QCOMPARE(list.CellCheck(1, 0), checked);
    QList<QPoint> expected;
    // Swaps each (row, column) from the data into the (column, row) order of raised.
    for (const QPoint &cell : actions)
        expected << QPoint(cell.y(), cell.x());
    QCOMPARE(raised, expected);
}

void TestListbox::sortingByHeading_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("order");
    // Texts b, A, a10, a9; the boxes of b and a9 ticked.
    QTest::newRow("unsorted at first") << -1 << 0 << QStringList { "b", "A", "a10", "a9" };
    // Case is ignored and digit runs compare by value, so A < a9 < a10 < b, and 9 comes before 10.
    QTest::newRow("by text: letter case ignored, numbers by value") << 1 << 1 << QStringList { "A", "a9", "a10", "b" };
    // A second click on the same heading gives the exact reverse of the first.
    QTest::newRow("by text, second click reverses") << 1 << 2 << QStringList { "b", "a10", "a9", "A" };
    // The owner's result is check(row1) - check(row2), so unticked rows (0) come before ticked
    // ones (1). Unticked A and a10 keep their start order (rows 1, 2), as do ticked b and a9 (rows
    // 0, 3), giving A, a10, b, a9.
    QTest::newRow("by the owner's comparison: unticked first, stable") << 0 << 1
                                                                       << QStringList { "A", "a10", "b", "a9" };
}

void TestListbox::sortingByHeading()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, order);
    ShownList shown({ QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a10"), QStringLiteral("a9") });
    Listbox &list = shown.list;
    for (int row = 0; row < 4; ++row) {
        list.CellType(row, 0, Listbox::TypeCheckbox);
        list.CellCheck(row, 0, row == 0 || row == 3);
    }
    // Returns false for other columns, so the list falls back to its own text order. result acts
    // like a three-way comparison.
    list.CompareRows = [&](int row1, int row2, int column, int &result) {
        if (column != 0)
            return false;
        result = int(list.CellCheck(row1, 0)) - int(list.CellCheck(row2, 0));
        return true;
    };
    // Selected before any sort, so the test can check that selection follows its row.
    list.Selected(2, true); // a10
    QCOMPARE(list.HeadingIndex(), -1);

    QHeaderView *heading = list.horizontalHeader();
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                          QPoint(heading->sectionViewportPosition(column) + 5, heading->height() / 2));
    QCOMPARE(list.HeadingIndex(), column);
    QCOMPARE(shown.texts(), order);
    // Everything of a row moves with it, its selection too.
    QCOMPARE(list.Cell(list.ListIndex(), 1), QStringLiteral("a10"));
    QCOMPARE(list.SelCount(), 1);
    // The list's own selection changes at once; the view's may follow through the event loop, so
    // this waits for it.
    QTRY_VERIFY(list.selectionModel()->isRowSelected(list.ListIndex(), {}));
    // Ticks travel with their texts: b and a9 stay ticked wherever they end up.
    for (int row = 0; row < 4; ++row)
        QCOMPARE(list.CellCheck(row, 0), list.Cell(row, 1) == "b" || list.Cell(row, 1) == "a9");
}

// While the owner fills the list its rows keep the order they were added in,
// so the indexes it just used stay true; the sort follows once it is done.
void TestListbox::rowsAddedLaterAreSortedOnceFilled()
{
    ShownList shown({ QStringLiteral("m") });
    Listbox &list = shown.list;
    // Sorting by column 1 is switched on while the list holds only "m".
    list.HeadingIndex(1);
    int comparisons = 0;
    // Counts comparisons and returns false, so the texts decide the order.
    list.CompareRows = [&](int, int, int, int &) {
        ++comparisons;
        return false;
    };
    list.DeleteAllRows();
    for (const char *text : { "c", "a", "b" }) {
        list.AddRow(QString());
        list.Cell(list.LastIndex(), 1, QString::fromLatin1(text));
    }
    // Straight after filling, the rows are still c, a, b and no comparison has been made, so
    // indexes the owner just used still name the rows it filled.
    QCOMPARE(shown.texts(), (QStringList { "c", "a", "b" }));
    QCOMPARE(comparisons, 0);
    // Once the event loop runs, the sort follows.
    QTRY_COMPARE(shown.texts(), (QStringList { "a", "b", "c" }));
    QVERIFY(comparisons > 0);
}

// Rows that both have the owner's key are ordered by it, against their
// texts; rows without one follow, ordered by their texts. Each key is asked
// once per row for a sort.
void TestListbox::ownersKeysSortTheRowsThatHaveThem()
{
    ShownList shown({ QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("a"),
                      QStringLiteral("b") });
    Listbox &list = shown.list;
    // b, a and e have keys 2, 3 and 9; c and d have none. The keyed rows go b, a, e by key,
    // against their texts; then c, d follow by text.
    const QHash<QString, qint64> keys { { "b", 2 }, { "a", 3 }, { "e", 9 } };
    int asked = 0;
    list.CellSortKey = [&](int row, int column) -> std::optional<qint64> {
        ++asked;
        const QString text = list.Cell(row, column);
        return keys.contains(text) ? std::optional(keys[text]) : std::nullopt;
    };

    list.HeadingIndex(1);
    QCOMPARE(shown.texts(), (QStringList { "b", "a", "e", "c", "d" }));
    // Five rows, five asks: one per row, not one per comparison.
    QCOMPARE(asked, 5);
    // Setting the same column again sorts again, asking five more keys, and keeps the order rather
    // than reversing it.
    list.HeadingIndex(1); // sorts again
    QCOMPARE(shown.texts(), (QStringList { "b", "a", "e", "c", "d" }));
    QCOMPARE(asked, 10);
}

void TestListbox::keylessRowsFollowTheKeyedOnes_data()
{
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("order");
    // a and c have keys 2 and 1. Ascending puts c, a by key, then keyless b, d by text; descending
    // is the exact reverse, so the keyless rows lead.
    QTest::newRow("ascending") << false << QStringList { "c", "a", "b", "d" };
    QTest::newRow("descending: the exact reverse") << true << QStringList { "d", "b", "a", "c" };
}

// The keys put c before a, against their texts; b and d have none, and b's
// text lies between a's and c's. Ordered by texts, b would sit between the
// keyed rows and the order would go round in a circle (c < a < b < c), so
// the result would hang on where the rows started. Here every start gives
// the same order.
void TestListbox::keylessRowsFollowTheKeyedOnes()
{
    QFETCH(bool, descending);
    QFETCH(QStringList, order);
    // next_permutation walks all 24 orders of the four texts, starting from the sorted one.
    QStringList start { "a", "b", "c", "d" };
    ShownList shown(start);
    Listbox &list = shown.list;
    const QHash<QString, qint64> keys { { "a", 2 }, { "c", 1 } };
    list.CellSortKey = [&](int row, int column) -> std::optional<qint64> {
        const QString text = list.Cell(row, column);
        return keys.contains(text) ? std::optional(keys[text]) : std::nullopt;
    };
    // The direction is set on the header's indicator first; HeadingIndex then sorts in that
    // direction.
    list.horizontalHeader()->setSortIndicator(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    do {
        // Each pass rewrites column 1's texts in place, since the sort before moved the rows.
        for (int row = 0; row < start.size(); ++row)
            list.Cell(row, 1, start[row]);
        list.HeadingIndex(1); // sorts again, in the same direction
        // The message names the start order and the result it sorted to.
        QVERIFY2(shown.texts() == order, qPrintable(start.join(',') + " sorted to " + shown.texts().join(',')));
    } while (std::next_permutation(start.begin(), start.end()));
}

void TestListbox::columnWidths_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<QList<int>>("given"); // -1: shares what is left
    // Only the first width is given, so the other five columns share what is left.
    QTest::newRow("first 70 of six") << 6 << "70" << QList<int> { 70, -1, -1, -1, -1, -1 };
    // An empty string gives no fixed widths, so all three columns share the viewport.
    QTest::newRow("none given") << 3 << "" << QList<int> { -1, -1, -1 };
    QTest::newRow("two given") << 3 << "70, 100" << QList<int> { 70, 100, -1 };
}

void TestListbox::columnWidths()
{
    QFETCH(int, columns);
    QFETCH(QString, widths);
    QFETCH(QList<int>, given);
    ShownList shown({}, columns);
    Listbox &list = shown.list;
    // Vertical bar always shown, horizontal never, no auto-hiding, so the viewport's width does
    // not change with the content.
    list.ScrollBarVertical(true);
    list.ScrollBarHorizontal(false);
    list.AutoHideScrollbars(false);
    list.ColumnWidths(widths);
    QCOMPARE(list.ColumnWidths(), widths);
    // Two widths check that the shares are worked out again on resize.
    for (const int width : { 320, 500 }) {
        list.resize(width, 200);
        const int total = list.viewport()->width();
        int sum = 0;
        QList<int> shares;
        for (int column = 0; column < columns; ++column) {
            sum += list.columnWidth(column);
            if (given[column] >= 0)
                QCOMPARE(list.columnWidth(column), given[column]);
            else
                shares << list.columnWidth(column);
        }
        // The columns exactly fill the viewport, leaving no gap and causing no scrolling.
        QCOMPARE(sum, total);
        // Shared columns differ by less than their count, so leftover pixels are spread one each.
        // For example, 253 px over five columns could be 51, 51, 51, 50, 50. Each data row leaves
        // at least one column to share, so shares is never empty.
        QVERIFY(*std::max_element(shares.begin(), shares.end()) - *std::min_element(shares.begin(), shares.end())
                < shares.size());
    }
}

void TestListbox::paintHooks_data()
{
    QTest::addColumn<bool>("selected");
    // What the background hook returns; when it is true on a selected row, the list paints no
    // highlight over the owner's grey.
    QTest::addColumn<bool>("backgroundDone");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("unselected") << false << false << false;
    QTest::newRow("selected, highlight over the owner's background") << true << false << true;
    QTest::newRow("selected, the owner took the background") << true << true << false;
}

void TestListbox::paintHooks()
{
    QFETCH(bool, selected);
    QFETCH(bool, backgroundDone);
    QFETCH(bool, highlighted);
    // Wide letters, so the yellow text covers more than the ten pixels checked below.
    ShownList shown({ QStringLiteral("MMMMWWWW") });
    Listbox &list = shown.list;
    // A fixed row height, so the band checked below the row lies clear of it.
    list.DefaultRowHeight(24);
    QSize cellSize;
    QPoint textAt;
    list.CellBackgroundPaint = [&](Graphics &g, int row, int column) {
        // The hook is also called for places below the last row; they are skipped here so only the
        // real row is grey.
        if (row >= list.ListCount())
            return false; // the places below the rows
        // The Graphics is cell-sized with its origin at the cell's top-left, which is why FillRect
        // starts at 0,0.
        if (column == 1)
            cellSize = QSize(g.Width(), g.Height());
        g.ForeColor(QColor::fromRgb(Grey));
        g.FillRect(0, 0, g.Width(), g.Height());
        return backgroundDone;
    };
    // x and y place the text inside the cell; the test expects x in the left half and y between
    // the middle and the bottom of the cell.
    list.CellTextPaint = [&](Graphics &g, int, int column, int x, int y) {
        if (column == 1)
            textAt = QPoint(x, y);
        // Sets the text colour, so the grabbed text shows yellow.
        g.ForeColor(QColor::fromRgb(Yellow));
        return false;
    };
    if (selected)
        list.Selected(0, true);
    // Lets the selection reach the view before the grab.
    QCoreApplication::processEvents();

    const QRect cell = list.visualRect(list.model()->index(0, 1));
    const QImage image = grabbed(*list.viewport());
    QCOMPARE(cellSize, cell.size());
    QVERIFY(textAt.x() >= 0 && textAt.x() < cell.width() / 2);
    QVERIFY(textAt.y() > cell.height() / 2 && textAt.y() < cell.height());
    QVERIFY(countOf(image, cell, Yellow) > 10);
    // Sampled near the cell's right end, past the text, where only background shows: grey unless a
    // highlight was painted over it.
    const QRgb background = image.pixel(cell.right() - 2, cell.center().y());
    QCOMPARE(background != Grey, highlighted);
    // Nothing is drawn outside the row.
    QCOMPARE(countOf(image, QRect(0, cell.bottom() + 3, cell.width(), 20), Grey), 0);
}

// The owner's background reaches the list's bottom: the places where rows
// would stand below the last one are painted through the hook, numbered on
// from the last row, every column of them.
void TestListbox::placesBelowTheRowsPaintedByTheOwner()
{
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b") });
    Listbox &list = shown.list;
    QSet<int> rows;
    QSet<int> columns;
    bool cellSized = true;
    list.CellBackgroundPaint = [&](Graphics &g, int row, int column) {
        if (row >= list.ListCount()) {
            rows << row;
            columns << column;
            // Each place gets a Graphics the size of a real cell in the same column, taken from
            // row 0.
            cellSized &= QSize(g.Width(), g.Height()) == list.visualRect(list.model()->index(0, column)).size();
        }
        g.ForeColor(QColor::fromRgb(Grey));
        g.FillRect(0, 0, g.Width(), g.Height());
        return false;
    };
    // Repaints so the hook hears every place on the next paint.
    list.Refresh();
    QCoreApplication::processEvents();

    const QImage image = grabbed(*list.viewport());
    const int below = list.visualRect(list.model()->index(1, 1)).bottom() + 1;
    const int rowHeight = list.visualRect(list.model()->index(0, 0)).height();
    // Ceiling division counts the places, the last one partial. If below were 48, rowHeight 24 and
    // the grab 220 high, that gives (220 - 48 + 23) / 24 = 8 places.
    const int places = (image.height() - below + rowHeight - 1) / rowHeight;
    QVERIFY(places > 3);
    QCOMPARE(rows.size(), places);
    // Places are numbered on from ListCount, which is 2 here: 2 through 2 + places - 1.
    QVERIFY(rows.contains(2) && rows.contains(2 + places - 1));
    QCOMPARE(columns, (QSet<int> { 0, 1 }));
    QVERIFY(cellSized);
    const int columnsEnd = list.visualRect(list.model()->index(0, 1)).right();
    // Grey covers from the left edge through the last column's right edge, all the way down to the
    // bottom of the grab.
    QVERIFY(allOf(image, QRect(0, below, columnsEnd + 1, image.height() - below), Grey));
}

// The text colour a hook sets is the text's alone: a ticked box still shows
// its mark in the style's colour, dark on the light box.
void TestListbox::checkMarkKeepsItsOwnColour()
{
    ShownList shown({ QStringLiteral("a") });
    Listbox &list = shown.list;
    list.CellType(0, 0, Listbox::TypeCheckbox);
    list.CellCheck(0, 0, true);
    list.CellTextPaint = [](Graphics &g, int, int, int, int) {
        // White text, so a mark painted in the text's colour would not read as dark.
        g.ForeColor(Qt::white);
        return false;
    };
    const QPoint mark = shown.checkBox(0, 0);
    const QImage image = grabbed(*list.viewport());
    int dark = 0;
    // A 7×7 square around the indicator's centre. More than three pixels of gray under 100 show
    // the mark kept the style's dark colour.
    for (int y = mark.y() - 3; y <= mark.y() + 3; ++y) {
        for (int x = mark.x() - 3; x <= mark.x() + 3; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY(dark > 3);
}

void TestListbox::editing_data()
{
    QTest::addColumn<int>("endKey");
    QTest::addColumn<QString>("text");
    // text is the cell's text once the end key is handled; Escape brings back "Canon".
    QTest::addColumn<QString>("focus"); // where the focus goes: the list, the field before or after it
    QTest::newRow("return keeps the text") << int(Qt::Key_Return) << "Xa-c" << "list";
    QTest::newRow("escape leaves the cell as it was") << int(Qt::Key_Escape) << "Canon" << "list";
    QTest::newRow("tab keeps the text, opens no other cell") << int(Qt::Key_Tab) << "Xa-c" << "after";
    QTest::newRow("shift+tab keeps the text, opens no other cell") << int(Qt::Key_Backtab) << "Xa-c" << "before";
}

// The editor opens with the whole text selected; each key goes to
// CellKeyDown first, a refused key never reaches the editor, and KeyDown
// hears none of them; closing the editor raises CellLostFocus.
void TestListbox::editing()
{
    QFETCH(int, endKey);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    // Placed between fields, so Tab and Shift+Tab have somewhere to send the focus.
    ShownList shown({ QStringLiteral("Canon") }, 2, true);
    Listbox &list = shown.list;
    QStringList cellKeys;
    QStringList listKeys;
    QList<QPoint> lost;
    int selStartAtDash = -1;
    // Records each key as "row,column key" and refuses "b" and "<" by returning true.
    list.CellKeyDown = [&](int row, int column, const QString &key) {
        cellKeys << QStringLiteral("%1,%2 %3").arg(row).arg(column).arg(key);
        // At "-" the editor's selection start is 2: "X" replaced the selected text, "a" followed,
        // and "<" and "b" were refused.
        if (key == QLatin1String("-"))
            selStartAtDash = list.ActiveCell()->SelStart();
        return key == QLatin1String("b") || key == QLatin1String("<");
    };
    list.KeyDown = [&](const QString &key) {
        listKeys << key;
        return false;
    };
    list.CellLostFocus = [&](int row, int column) {
        // Runs only after the editor is gone.
        QVERIFY(!list.ActiveCell());
        lost << QPoint(column, row);
    };
    int doubleClicks = 0;
    list.DoubleClick = [&] { ++doubleClicks; };

    // A double-click raises DoubleClick but opens no editor; editing starts only from EditCell.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, shown.centre(0, 1));
    QCOMPARE(doubleClicks, 1);
    QVERIFY(!list.ActiveCell());

    list.EditCell(0, 1);
    CellEditor *editor = list.ActiveCell();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), QStringLiteral("Canon"));
    // The whole text is selected, so the first key replaces it.
    QCOMPARE(editor->selectedText(), QStringLiteral("Canon"));
    QCOMPARE(editor->SelStart(), 0);
    // Traced: "X" gives "X", "a" gives "Xa", "<" and "b" are refused, "-" gives "Xa-", "c" gives
    // "Xa-c".
    QTest::keyClicks(editor, QStringLiteral("Xa<b"));
    QTest::keyClick(editor, Qt::Key_Minus);
    QTest::keyClick(editor, Qt::Key_C);
    QCOMPARE(editor->text(), QStringLiteral("Xa-c"));
    QCOMPARE(selStartAtDash, 2);
    // Backtab is sent with Shift held, as a real Shift+Tab arrives.
    QTest::keyClick(editor, Qt::Key(endKey), endKey == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(!list.ActiveCell());

    // Seven keys: X, a, <, b, -, c and the end key; the refused ones were still heard.
    QCOMPARE(cellKeys.size(), 7);
    QCOMPARE(cellKeys.first(), QStringLiteral("0,1 X"));
    QCOMPARE(listKeys, QStringList());
    QCOMPARE(lost, QList<QPoint> { QPoint(1, 0) });
    QCOMPARE(list.Cell(0, 1), text);
    QVERIFY(!list.ActiveCell());
    QWidget *const focused = focus == QLatin1String("before") ? shown.before
        : focus == QLatin1String("after")                    ? shown.after
                                                             : static_cast<QWidget *>(&list);
    // The focus moves after the editor closes, so this waits for it.
    QTRY_COMPARE(QApplication::focusWidget(), focused);
}

void TestListbox::spaceTicksOnlyInASelectedRow_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("current cell in a selected row") << true;
    QTest::newRow("current cell in a row not selected") << false;
}

// The view's current cell can lie in a row the user never chose.
void TestListbox::spaceTicksOnlyInASelectedRow()
{
    QFETCH(bool, selected);
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b") });
    Listbox &list = shown.list;
    // Multiple selection, so row 1 can be left unselected while the current cell sits in it.
    list.SelectionType(Listbox::SelectionMultiple);
    for (int row = 0; row < 2; ++row)
        list.CellType(row, 0, Listbox::TypeCheckbox);
    QList<int> actions;
    list.CellAction = [&](int row, int) { actions << row; };
    list.Selected(1, selected);
    list.setFocus();
    QTRY_VERIFY(list.hasFocus());
    // NoUpdate moves the current cell to row 1 without touching its selection.
    list.selectionModel()->setCurrentIndex(list.model()->index(1, 0), QItemSelectionModel::NoUpdate);

    QTest::keyClick(&list, Qt::Key_Space);

    QCOMPARE(list.CellCheck(1, 0), selected);
    QCOMPARE(actions, selected ? QList<int> { 1 } : QList<int> {});
    // Row 0 is never ticked by the key, whichever case runs.
    QVERIFY(!list.CellCheck(0, 0));
}

void TestListbox::keyDownOnlyWithoutEditor()
{
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    Listbox &list = shown.list;
    bool take = true;
    QStringList keys;
    list.KeyDown = [&](const QString &key) {
        keys << key;
        return take;
    };
    // The click selects row 0, so ListIndex starts at 0.
    shown.click(0, 1);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Backspace);
    QTest::keyClick(&list, Qt::Key_Down);
    // KeyDown hears each key as a string: Backspace, then Down.
    QCOMPARE(keys, (QStringList { QStringLiteral("\x08"), QStringLiteral("\x1f") }));
    // The handler returned true for Down, so the list did not move.
    QCOMPARE(list.ListIndex(), 0); // taken: the list did not move
    take = false;
    // Returning false lets the list handle Down, which moves it to row 1.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.ListIndex(), 1);
}

void TestListbox::removedHandlersHearNothing_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("handlers kept hear every event") << false;
    QTest::newRow("handlers removed hear nothing") << true;
}

// An owner that goes first removes its handlers: no later event reaches it,
// the list's first showing included, and the editor it leaves open closes
// at once, its text dropped, raising nothing. The same steps with the
// handlers kept raise every event.
void TestListbox::removedHandlersHearNothing()
{
    QFETCH(bool, removed);
    QStringList raised;
    // Handlers go in through beforeShown, so Open, raised at the first showing, is heard too.
    ShownList shown({ QStringLiteral("Canon"), QStringLiteral("Nikon") }, 2, true, [&](Listbox &list) {
        hearEveryEvent(list, raised);
        if (removed)
            list.RemoveHandlers();
    });
    Listbox &list = shown.list;
    list.CellType(0, 0, Listbox::TypeCheckbox);
    // Lets the drop further down reach DropObject.
    list.AcceptFileDrop(QStringLiteral("DNGProfile"));
    // Sorting asks CellSortKey for each row, then CompareRows.
    list.HeadingIndex(1); // asks for keys, then comparisons
    // Grabbing forces a paint, calling both paint hooks.
    grabbed(*list.viewport()); // paints the cells
    // The box click raises CellAction, the double-click DoubleClick, and Down raises KeyDown.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, shown.checkBox(0, 0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, shown.centre(0, 1));
    QTest::keyClick(&list, Qt::Key_Down);
    // Typing in an editor raises CellKeyDown; Escape closes it and raises CellLostFocus.
    list.EditCell(0, 1);
    QTest::keyClick(list.ActiveCell(), Qt::Key_X);
    QTest::keyClick(list.ActiveCell(), Qt::Key_Escape);
    // Building the drag data asks RowFolderItem; unique_ptr frees what mimeData returns.
    const std::unique_ptr<QMimeData> dragged(list.model()->mimeData({ list.model()->index(0, 1) }));
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/profiles/a.dcp")) });
    QDragEnterEvent enter(shown.centre(0, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &enter);
    QDropEvent drop(QPointF(shown.centre(0, 1)), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &drop);
    // The drop reaches its handler from the event loop, ahead of this.
    bool loopRan = false;
    QTimer::singleShot(0, &list, [&] { loopRan = true; });
    QTRY_VERIFY(loopRan);
    // The box is ticked in both cases: removing the handlers stops the events, not the list's own
    // behaviour.
    QVERIFY(list.CellCheck(0, 0));

    // Names are deduplicated and sorted, then compared against all thirteen events.
    raised.removeDuplicates();
    raised.sort();
    const QStringList everyEvent { "CellAction", "CellBackgroundPaint", "CellKeyDown", "CellLostFocus",
                                   "CellSortKey", "CellTextPaint", "Change", "CompareRows",
                                   "DoubleClick", "DropObject", "KeyDown", "Open", "RowFolderItem" };
    QCOMPARE(raised, removed ? QStringList() : everyEvent);

    raised.clear();
    list.EditCell(0, 1);
    CellEditor *editor = list.ActiveCell();
    QVERIFY(editor);
    editor->setText(QStringLiteral("typed"));
    list.RemoveHandlers();
    QVERIFY(!list.ActiveCell());
    QCOMPARE(list.Cell(0, 1), QStringLiteral("Canon"));
    // The click clears the box again, and hiding the window is the last step; both must raise
    // nothing.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, shown.checkBox(0, 0));
    shown.window.hide();
    QVERIFY(!list.CellCheck(0, 0));
    QCOMPARE(raised, QStringList());
}

void TestListbox::selection()
{
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") });
    Listbox &list = shown.list;
    list.SelectionType(Listbox::SelectionMultiple);
    int changes = 0;
    list.Change = [&] { ++changes; };
    // Nothing is selected, so ListIndex is -1.
    QCOMPARE(list.ListIndex(), -1);

    shown.click(2, 1);
    QCOMPARE(changes, 1);
    shown.click(0, 1, Qt::ControlModifier);
    QCOMPARE(changes, 2);
    QCOMPARE(list.SelCount(), 2);
    // ListIndex follows the first selected row: 0 while rows 0 and 2 are selected, and 2 once 0 is
    // dropped and rows 2 and 3 remain.
    QCOMPARE(list.ListIndex(), 0);
    QVERIFY(list.Selected(2) && !list.Selected(1));

    // From code: at once for the list and its owner, then on screen.
    list.Selected(3, true);
    // Selecting a row already selected raises no Change: three calls, two changes, bringing the
    // count to 4.
    list.Selected(3, true);
    list.Selected(0, false);
    QCOMPARE(changes, 4);
    QCOMPARE(list.SelCount(), 2);
    QCOMPARE(list.ListIndex(), 2);
    QTRY_VERIFY(list.selectionModel()->isRowSelected(3, {}));
    QVERIFY(!list.selectionModel()->isRowSelected(0, {}));

    // ListIndex(1) replaces the whole selection with row 1 alone, for one Change.
    list.ListIndex(1);
    QCOMPARE(changes, 5);
    QCOMPARE(list.SelCount(), 1);
    QTRY_COMPARE(list.selectionModel()->selectedRows().size(), 1);
    list.ListIndex(-1);
    QCOMPARE(list.SelCount(), 0);
    QCOMPARE(changes, 6);

    list.Selected(1, true);
    list.DeleteAllRows();
    // Selecting row 1 raises one Change, and DeleteAllRows clearing it raises another, giving 8.
    QCOMPARE(changes, 8);
    QCOMPARE(list.SelCount(), 0);
    QCOMPARE(list.ListIndex(), -1);
}

void TestListbox::singleSelection()
{
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    Listbox &list = shown.list;
    list.SelectionType(Listbox::SelectionSingle);
    list.Selected(0, true);
    // In single selection, selecting row 2 replaces row 0 rather than adding to it.
    list.Selected(2, true);
    QCOMPARE(list.SelCount(), 1);
    QCOMPARE(list.ListIndex(), 2);
    // Control does not add a row either; row 1 replaces row 2.
    shown.click(1, 1, Qt::ControlModifier);
    QCOMPARE(list.ListIndex(), 1);
    QCOMPARE(list.SelCount(), 1);
}

void TestListbox::drops_data()
{
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<QStringList>("urls"); // "<dir>" stands for the test folder, percent-encoded
    // For each dropped item, whether FolderItemAvailable holds. An empty list means the whole drop
    // is refused.
    QTest::addColumn<QList<bool>>("available");
    QTest::newRow("a file, a name that is not UTF-8, a folder")
        << true << QStringList { "file://<dir>/a.dcp", "file://<dir>/caf%E9.dcp", "file://<dir>/sub" }
        << QList<bool> { true, true, true };
    QTest::newRow("a web address among files")
        << true << QStringList { "https://example.org/x.dcp", "file://<dir>/a.dcp" } << QList<bool> { false, true };
    // Only web addresses: nothing to hand over, so the drop is refused.
    QTest::newRow("web addresses only") << true << QStringList { "https://example.org/x.dcp" } << QList<bool> {};
    // AcceptFileDrop was never called, so even a file is refused.
    QTest::newRow("list takes no drops") << false << QStringList { "file://<dir>/a.dcp" } << QList<bool> {};
}

void TestListbox::drops()
{
    QFETCH(bool, accepting);
    QFETCH(QStringList, urls);
    QFETCH(QList<bool>, available);
    QTemporaryDir dir;
    const std::filesystem::path folder(dir.path().toStdString());
    writeFile(folder / "a.dcp", "a");
    // A file name that holds a raw byte which is not valid UTF-8.
    writeFile(folder / "caf\xe9.dcp", "b");
    std::filesystem::create_directory(folder / "sub");

    ShownList shown({ QStringLiteral("a") });
    Listbox &list = shown.list;
    if (accepting)
        list.AcceptFileDrop(QStringLiteral("DNGProfile"));
    QList<std::filesystem::path> dropped;
    QList<bool> seen;
    int drops = 0;
    // Walks every item with NextItem. The do-while reads the first item before advancing.
    list.DropObject = [&](DragItem &obj, int action) {
        ++drops;
        QCOMPARE(action, DragItem::ActionCopy);
        do {
            seen << obj.FolderItemAvailable();
            if (obj.FolderItemAvailable())
                dropped << obj.FolderItem().path();
        } while (obj.NextItem());
    };

    QByteArray uriList;
    for (const QString &url : urls)
        uriList += url.toUtf8().replace("<dir>", QFile::encodeName(dir.path()).toPercentEncoding("/")) + "\r\n";
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), uriList);
    const QPoint at = shown.centre(0, 1);
    // Copy or move is offered; the list answers copy only.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &enter);
    const bool taken = !available.isEmpty();
    QCOMPARE(enter.isAccepted(), taken);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(list.viewport(), &drop);
    QCOMPARE(drop.isAccepted(), taken);
    if (taken)
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(drops, 0); // the handler runs once the drop is over

    QTRY_COMPARE(drops, taken ? 1 : 0);
    QCOMPARE(seen, available);
    // Each path handed over names something that exists on disk.
    for (const std::filesystem::path &path : dropped)
        QVERIFY(std::filesystem::exists(path));
    // The non-UTF-8 name comes back as its exact bytes.
    if (QTest::currentDataTag() == QByteArray("a file, a name that is not UTF-8, a folder"))
        QCOMPARE(dropped.at(1), folder / "caf\xe9.dcp");
}

// What a drag of the selected rows carries: each row's file as a file
// address, raw name bytes intact; rows without a file carry nothing.
void TestListbox::rowsDraggedOutCarryTheirFiles()
{
    const std::filesystem::path folder = "/profiles";
    ShownList shown({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    Listbox &list = shown.list;
    list.SelectionType(Listbox::SelectionMultiple);
    list.EnableDrag(true);
    QVERIFY(list.EnableDrag());
    list.RowFolderItem = [&](int row) {
        const int tag = list.CellTag(row, 0).toInt();
        // Tag 0 gives a file with a raw non-UTF-8 byte in its name, tag 1 none, tag 2 c.dcp.
        return tag == 1 ? FolderItem() : FolderItem(folder / (tag == 0 ? "caf\xe9.dcp" : "c.dcp"));
    };
    for (int row = 0; row < 3; ++row)
        list.Selected(row, true);
    QTRY_COMPARE(list.selectionModel()->selectedRows().size(), 3);

    std::unique_ptr<QMimeData> data(list.model()->mimeData(list.selectionModel()->selectedIndexes()));
    QVERIFY(data);
    const QList<QByteArray> lines = data->data(QStringLiteral("text/uri-list")).trimmed().split('\n');
    // Two lines for three rows: row b has no file and carries nothing.
    QCOMPARE(lines.size(), 2);
    // The raw byte is percent-encoded as itself, %E9, not as a UTF-8 sequence.
    QCOMPARE(lines.at(0).trimmed(), QByteArray("file:///profiles/caf%E9.dcp"));
    QCOMPARE(lines.at(1).trimmed(), QByteArray("file:///profiles/c.dcp"));
    QCOMPARE(list.model()->supportedDragActions(), Qt::CopyAction);

    list.ListIndex(1);
    QTRY_COMPARE(list.selectionModel()->selectedRows().size(), 1);
    // With only the fileless row selected, there is no drag data at all.
    QVERIFY(!list.model()->mimeData(list.selectionModel()->selectedIndexes()));
}

// A drop that arrives while the list's own drag is under way is refused.
void TestListbox::ownDragIsNoDrop()
{
    ShownList shown({ QStringLiteral("a") });
    Listbox &list = shown.list;
    list.EnableDrag(true);
    list.AcceptFileDrop(QStringLiteral("DNGProfile"));
    int drops = 0;
    list.DropObject = [&](DragItem &, int) { ++drops; };
    bool enterAccepted = true;
    bool asked = false;
    // RowFolderItem is asked as the drag starts, so a drag entering from inside it arrives while
    // the list's own drag is under way.
    list.RowFolderItem = [&](int) {
        // Asked while the drag starts: the list's own data comes back to it.
        asked = true;
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/profiles/a.dcp")) });
        QDragEnterEvent enter(shown.centre(0, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enter);
        enterAccepted = enter.isAccepted();
        return FolderItem(std::filesystem::path("/profiles/a.dcp"));
    };
    list.Selected(0, true);
    QCoreApplication::processEvents();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, shown.centre(0, 1));
    // Two moves, each past the start distance, begin the drag from the pressed row.
    QTest::mouseMove(list.viewport(), shown.centre(0, 1) + QPoint(QApplication::startDragDistance() * 2, 0));
    QTest::mouseMove(list.viewport(), shown.centre(0, 1) + QPoint(QApplication::startDragDistance() * 4, 0));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, shown.centre(0, 1));
    QVERIFY(asked);
    QVERIFY(!enterAccepted);
    QCoreApplication::processEvents();
    QCOMPARE(drops, 0);
    // Nothing was dropped, so the list still holds its one row.
    QCOMPARE(list.ListCount(), 1);
}

QTEST_MAIN(TestListbox)
#include "tst_listbox.moc"
