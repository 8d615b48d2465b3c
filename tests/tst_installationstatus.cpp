// InstallationStatus: the frame and size of the report, the panel and its
// border, the two-line message, the rows and their colours, single
// selection, the scroll bar, and OK, or a key that stands for it, as the one
// way out; OK itself takes neither the focus nor keys.
#include <QtTest>

#include <QLabel>
#include <QScrollBar>

#include "controls/cvpushbutton.h"
#include "framework/listbox.h"
#include "importreport.h"
#include "pixels.h"
#include "testmain.h"
#include "windows/installationstatus.h"

namespace {

// Expected colours: black around the panel, white for its border, the panel's grey, and the grey
// behind the list's rows.
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb PanelGrey = qRgb(0x8E, 0x8E, 0x8E);
const QRgb RowGrey = qRgb(117, 117, 117);

// Returns names "Profile 1.dcp" up to "Profile <count>.dcp", in that order.
QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Profile %1.dcp").arg(i));
    return names;
}

// Pixels of white text: smoothed edges aside, its strokes are white or nearly.
int whiteInk(const QImage &image, const QRect &area)
{
    // Counts every pixel in the area, edges included, whose weakest channel is at least 0xF0. For
    // example, (250, 245, 240) counts and (255, 255, 200) does not.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) >= 0xF0;
        }
    }
    return count;
}

void pressOK(InstallationStatus &report)
{
    QTest::mouseClick(report.okButton, Qt::LeftButton, {}, report.okButton->rect().center());
}

// A report shown (not modally) and laid out.
struct ShownReport
{
    explicit ShownReport(const QStringList &names)
        : report(names)
    {
        // Show() does not wait modally, so the test can inspect the report while it is on screen.
        // A report that never appears ends the whole run, not just one case.
        report.Show();
        if (!QTest::qWaitForWindowExposed(&report))
            qFatal("the report did not show");
    }

    InstallationStatus report;
};

} // namespace

class TestInstallationStatus : public QObject
{
    Q_OBJECT

private slots:
    void modalUntilOK_data();
    void modalUntilOK();
    void okTakesNeitherFocusNorKeys();
    void panelAndBackground();
    void message();
    void rows_data();
    void rows();
    void rowColours();
    void singleSelection();
};

void TestInstallationStatus::modalUntilOK_data()
{
    QTest::addColumn<QList<int>>("keys"); // typed where the focus is; none: OK clicked
    QTest::addColumn<bool>("closes");
    // Return, Enter and Escape each close the report just as OK does.
    QTest::newRow("OK clicked") << QList<int> {} << true;
    QTest::newRow("Return") << QList<int> { Qt::Key_Return } << true;
    QTest::newRow("Enter") << QList<int> { Qt::Key_Enter } << true;
    QTest::newRow("Escape") << QList<int> { Qt::Key_Escape } << true;
    // Tab then Space must leave the report open: Space, wherever the focus went, does not work OK.
    QTest::newRow("Tab, Space") << QList<int> { Qt::Key_Tab, Qt::Key_Space } << false;
    QTest::newRow("Tab, Escape") << QList<int> { Qt::Key_Tab, Qt::Key_Escape } << true;
    // Keys the list handles (Space, a letter and Down) also leave the report open.
    QTest::newRow("Space in the list, a letter, Down") << QList<int> { Qt::Key_Space, Qt::Key_A, Qt::Key_Down }
                                                       << false;
}

void TestInstallationStatus::modalUntilOK()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, closes);
    InstallationStatus report({ QStringLiteral("a.dcp"), QStringLiteral("b.dcp") });
    bool closed = false;
    QWidget *focusFirst = nullptr;
    QWidgetList focused; // where each key was typed
    // This answer runs while ShowModal() holds the report open. It waits for the report to be
    // active with a focus widget and records that widget. It then types each key at whatever
    // widget has the focus at that moment, or clicks OK when there are no keys.
    const ModalAnswers answers({ onReport([&](InstallationStatus &shown) {
        if (QTest::qWaitFor([&shown] { return shown.isActiveWindow() && QApplication::focusWidget(); }))
            focusFirst = QApplication::focusWidget();
        if (keys.isEmpty())
            pressOK(shown);
        for (const int key : keys) {
            focused.append(QApplication::focusWidget());
            // With no focus widget, the key goes to the report itself.
            QTest::keyClick(focused.last() ? focused.last() : &shown, Qt::Key(key));
        }
        // Read before the close below, which only ends ShowModal() when nothing else has closed
        // the report.
        closed = !shown.isVisible();
        shown.close(); // ends the test's wait when nothing closed it
    }) });
    report.ShowModal();
    QCOMPARE(closed, closes);
    if (!keys.isEmpty())
        QCOMPARE(focusFirst, report.notInstalled);
    // No key ever found OK focused.
    QVERIFY(!focused.contains(report.okButton));

    QCOMPARE(report.Title(), QStringLiteral("DNG Profile Import Conflict"));
    QCOMPARE(report.windowType(), Qt::Dialog);
    QCOMPARE(report.windowModality(), Qt::ApplicationModal);
    // The size is fixed at 403 x 500: the minimum and maximum sizes agree, and the frame offers no
    // close, minimise or maximise button.
    QCOMPARE(report.Width(), 403);
    QCOMPARE(report.Height(), 500);
    QCOMPARE(report.minimumSize(), report.maximumSize());
    const Qt::WindowFlags flags = report.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// A press on OK leaves the focus where it was, and Space, wherever it is
// sent, clicks nothing: only the mouse works OK.
void TestInstallationStatus::okTakesNeitherFocusNorKeys()
{
    ShownReport shown({ QStringLiteral("a.dcp") });
    InstallationStatus &report = shown.report;
    QVERIFY(QTest::qWaitForWindowActive(&report));
    // NoFocus keeps OK out of the Tab order and stops clicks from moving the focus.
    QCOMPARE(report.okButton->focusPolicy(), Qt::NoFocus);
    QTRY_COMPARE(QApplication::focusWidget(), report.notInstalled);

    QTest::mousePress(report.okButton, Qt::LeftButton, {}, report.okButton->rect().center());
    QCOMPARE(QApplication::focusWidget(), report.notInstalled);
    // The release happens outside the button, at -5,-5, so the press never becomes a click and the
    // report stays open.
    QTest::mouseRelease(report.okButton, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(report.isVisible());

    // Space sent to the report, to the list and to OK itself closes nothing.
    for (QWidget *target : QWidgetList { &report, report.notInstalled, report.okButton })
        QTest::keyClick(target, Qt::Key_Space);
    QVERIFY(report.isVisible());
    QVERIFY(!report.okButton->hasFocus());
}

void TestInstallationStatus::panelAndBackground()
{
    ShownReport shown({ QStringLiteral("a.dcp") });
    const QImage shot = grabbed(shown.report);
    QCOMPARE(shot.size(), QSize(403, 500));
    // Black around the panel, white at its edges, grey within.
    QVERIFY(allOf(shot, QRect(0, 0, 403, 14), Black));
    QVERIFY(allOf(shot, QRect(0, 0, 20, 500), Black));
    QVERIFY(allOf(shot, QRect(383, 0, 20, 500), Black));
    QVERIFY(allOf(shot, QRect(0, 480, 403, 20), Black));
    QVERIFY(allOf(shot, QRect(20, 14, 363, 1), White));
    QVERIFY(allOf(shot, QRect(20, 479, 363, 1), White));
    QVERIFY(allOf(shot, QRect(20, 14, 1, 466), White));
    QVERIFY(allOf(shot, QRect(382, 14, 1, 466), White));
    QVERIFY(allOf(shot, QRect(21, 15, 15, 464), PanelGrey));
    // This strip is the panel's grey left of OK and below the list, from y 433 to 478. OK itself
    // sits at 286,444 and is 80 x 22.
    QVERIFY(allOf(shot, QRect(37, 433, 240, 46), PanelGrey));
    QCOMPARE(shown.report.okButton->mapTo(&shown.report, QPoint(0, 0)), QPoint(286, 444));
    QCOMPARE(shown.report.okButton->size(), QSize(80, 22));
}

void TestInstallationStatus::message()
{
    ShownReport shown({ QStringLiteral("a.dcp") });
    QLabel *label = shown.report.StaticText1;
    // The text holds its two lines, split by a single '\n'.
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(lines, (QStringList { QStringLiteral("The following DNG Profiles were not imported."),
                                   QStringLiteral("Profiles with duplicate names already exist the system, "
                                                  "either in the active or inactive folder.") }));
    // The label sits at 37,28 and measures 329 x 95, so it ends at y 122, above the list at y 125.
    QCOMPARE(label->mapTo(&shown.report, QPoint(0, 0)), QPoint(37, 28));
    QCOMPARE(label->size(), QSize(329, 95));
    // Wrapped within its width, the whole message fits its height.
    QVERIFY(label->heightForWidth(329) <= 95);
    // More than 100 near-white pixels show that the message is drawn in white.
    QVERIFY(whiteInk(grabbed(*label), label->rect()) > 100);
}

void TestInstallationStatus::rows_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("one") << QStringList { QStringLiteral("Portrait.dcp") } << false;
    // Names stay as given: they are not sorted ("b.dcp" comes before "A.DCP"), and their case and
    // blanks are kept.
    QTest::newRow("in their order") << QStringList { QStringLiteral("b.dcp"), QStringLiteral("A.DCP"),
                                                      QStringLiteral("  blanks .dcp") }
                                    << false;
    // Sixty rows overflow the list, so only this row expects the vertical scroll bar.
    QTest::newRow("more than fit") << numberedNames(60) << true;
}

void TestInstallationStatus::rows()
{
    QFETCH(QStringList, names);
    QFETCH(bool, scrollBar);
    ShownReport shown(names);
    Listbox *list = shown.report.notInstalled;
    QCOMPARE(list->mapTo(&shown.report, QPoint(0, 0)), QPoint(37, 125));
    // At 37,125 and 307 high, the list's last pixel row is y 431, and the panel grey is checked
    // from y 433 below it.
    QCOMPARE(list->size(), QSize(329, 307));
    QCOMPARE(list->ColumnCount(), 1);
    QStringList shownNames;
    for (int row = 0; row < list->ListCount(); ++row)
        shownNames.append(list->Cell(row, 0));
    QCOMPARE(shownNames, names);
    // QTRY_COMPARE retries until the value matches or it times out, giving the scroll bar time to
    // follow the layout.
    QTRY_COMPARE(list->verticalScrollBar()->isVisible(), scrollBar);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // No row is selected at the start.
    QCOMPARE(list->SelCount(), 0);
}

void TestInstallationStatus::rowColours()
{
    // A name made of wide letters checks that its text still stops short of the cell's last 20
    // pixels.
    ShownReport shown({ QStringLiteral("WWWWWWWW.dcp"), QStringLiteral("b.dcp") });
    Listbox *list = shown.report.notInstalled;
    // Without the keyboard, the list draws no focus ring over its rows.
    list->clearFocus();
    QTRY_VERIFY(!list->hasFocus());
    // Only the viewport is grabbed, so cell rectangles from visualRect() apply to the shot
    // unchanged.
    const QImage shot = grabbed(*list->viewport());
    for (int row = 0; row < 2; ++row) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QVERIFY(!cell.isEmpty());
        // The cell's far end holds no text: only the row's grey.
        QVERIFY(allOf(shot, QRect(cell.right() - 20, cell.top(), 20, cell.height()), RowGrey));
        QVERIFY2(whiteInk(shot, cell) > 10, "the name is drawn in white");
    }
    // This is the first pixel row under the second list row; from there down, the viewport must be
    // the row grey.
    const int below = list->visualRect(list->model()->index(1, 0)).bottom() + 1;
    QVERIFY2(allOf(shot, QRect(0, below, shot.width(), shot.height() - below), RowGrey),
             "grey down to the list's bottom");
}

void TestInstallationStatus::singleSelection()
{
    ShownReport shown(numberedNames(3));
    Listbox *list = shown.report.notInstalled;
    const auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    // Ctrl adds no second row and Shift selects no range: each click leaves just the clicked row
    // selected.
    click(0, {});
    click(2, Qt::ControlModifier);
    QCOMPARE(list->SelCount(), 1);
    QVERIFY(list->Selected(2));
    click(0, Qt::ShiftModifier);
    QCOMPARE(list->SelCount(), 1);
    QVERIFY(list->Selected(0));
}

VELMORA_TEST_MAIN(TestInstallationStatus)
#include "tst_installationstatus.moc"
