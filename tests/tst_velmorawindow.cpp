// The main window's layout and controls: where each control stands at any
// size, the size limits, the focus order, the title images and what the list
// is given when it opens, and which controls take drops.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "controls/cvpopupmenu.h"
#include "controls/roundedfield.h"
#include "controls/topcontrolgroup.h"
#include "core/localization.h"
#include "framework/canvas.h"
#include "framework/celleditor.h"
#include "framework/listbox.h"
#include "windows/appversion.h"
#include "mainwindowfixture.h"
#include "pixels.h"
#include "testartwork.h"
#include "testmain.h"

namespace {

using Rects = QList<QRect>;

// The ten controls in creation order.
QList<QWidget *> controlsOf(const VelmoraWindow &w)
{
    // The same order as the columns of expected rectangles in the data rows.
    return { w.titleBar, w.titleText, w.TopGraphic, w.RightCap, w.Filter,
             w.LeftCap, w.StaticText2, w.CameraFilter, w.StaticText1, w.ProfileList };
}

// Where a control stands, in window coordinates.
QRect placed(const VelmoraWindow &w, const QWidget *control)
{
    // Measured from the origin of w.Content(), so the window frame does not shift the results.
    return QRect(control->mapTo(w.Content(), QPoint(0, 0)), control->size());
}

Rects placements(const VelmoraWindow &w)
{
    Rects rects;
    for (const QWidget *control : controlsOf(w))
        rects.append(placed(w, control));
    return rects;
}

} // namespace

class TestVelmoraWindow : public QObject
{
    Q_OBJECT

private slots:
    void controlsKeepTheirDistancesToTheirSides_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Rects>("expected");

        // titleBar, titleText, TopGraphic, RightCap, Filter, LeftCap, StaticText2,
        // CameraFilter, StaticText1, ProfileList
        QTest::newRow("design size 800 x 428")
            << QSize(800, 428)
            << Rects { { 0, 0, 300, 45 }, { 566, 0, 224, 44 }, { 20, 56, 760, 352 }, { 730, 91, 24, 22 },
                       { 494, 91, 236, 22 }, { 482, 91, 12, 22 }, { 482, 69, 272, 20 }, { 38, 91, 258, 20 },
                       { 39, 69, 257, 20 }, { 46, 135, 708, 250 } };
        QTest::newRow("200 wider")
            << QSize(1000, 428)
            << Rects { { 0, 0, 300, 45 }, { 766, 0, 224, 44 }, { 20, 56, 960, 352 }, { 930, 91, 24, 22 },
                       { 494, 91, 436, 22 }, { 482, 91, 12, 22 }, { 482, 69, 272, 20 }, { 38, 91, 258, 20 },
                       { 39, 69, 257, 20 }, { 46, 135, 908, 250 } };
        QTest::newRow("172 taller")
            << QSize(800, 600)
            << Rects { { 0, 0, 300, 45 }, { 566, 0, 224, 44 }, { 20, 56, 760, 524 }, { 730, 91, 24, 22 },
                       { 494, 91, 236, 22 }, { 482, 91, 12, 22 }, { 482, 69, 272, 20 }, { 38, 91, 258, 20 },
                       { 39, 69, 257, 20 }, { 46, 135, 708, 422 } };
        QTest::newRow("minimum 800 x 200")
            << QSize(800, 200)
            << Rects { { 0, 0, 300, 45 }, { 566, 0, 224, 44 }, { 20, 56, 760, 124 }, { 730, 91, 24, 22 },
                       { 494, 91, 236, 22 }, { 482, 91, 12, 22 }, { 482, 69, 272, 20 }, { 38, 91, 258, 20 },
                       { 39, 69, 257, 20 }, { 46, 135, 708, 22 } };
    }

    void controlsKeepTheirDistancesToTheirSides()
    {
        QFETCH(QSize, size);
        QFETCH(Rects, expected);
        MainWindowFixture fixture;
        VelmoraWindow *w = fixture.open();
        w->Width(size.width());
        w->Height(size.height());
        // QTRY because the new size and layout may arrive through later events, not at once.
        QTRY_COMPARE(QSize(w->Width(), w->Height()), size);
        QTRY_COMPARE(placements(*w), expected);
    }

    void sizeStaysWithinItsLimits()
    {
        MainWindowFixture fixture;
        VelmoraWindow *w = fixture.open();
        QCOMPARE(QSize(w->MinWidth(), w->MinHeight()), QSize(800, 200));
        QCOMPARE(QSize(w->MaxWidth(), w->MaxHeight()), QSize(32000, 32000));
        // Below the minimum of 800 × 200 in both directions, so the result must be held at the
        // minimum.
        w->Width(500);
        w->Height(100);
        QTRY_COMPARE(QSize(w->Width(), w->Height()), QSize(800, 200));
    }

    // Tab and Shift+Tab go round the search field and the list, also from
    // a list whose rows hold the current cell.
    void onlyTheSearchFieldAndTheListTakeTheFocus()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait");
        // Two rows are needed so that Down can move the current row from 0 to 1.
        fixture.addProfile(fixture.activeFolder(), QStringLiteral("Landscape.dcp"), "Velmora X1", "Landscape");
        VelmoraWindow *w = fixture.open();
        for (QWidget *control : controlsOf(*w)) {
            // Only the search field and the list may take focus; every other control must have
            // NoFocus.
            const bool focusable = control == w->Filter || control == w->ProfileList;
            QVERIFY2((control->focusPolicy() != Qt::NoFocus) == focusable, qPrintable(control->objectName()));
        }
        w->activateWindow();
        w->Filter->setFocus();
        QTRY_VERIFY(w->Filter->hasFocus());
        const auto press = [](int key, Qt::KeyboardModifiers modifiers) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        };
        press(Qt::Key_Tab, {});
        QTRY_VERIFY(w->ProfileList->hasFocus());
        // Tabbing into the list gives it a current index, so the keyboard has a row to act on.
        QVERIFY(w->ProfileList->currentIndex().isValid());
        press(Qt::Key_Down, {});
        QTRY_COMPARE(w->ProfileList->ListIndex(), 1);
        // Tab still leaves the list after the current row has moved, rather than stepping through
        // its cells.
        press(Qt::Key_Tab, {});
        QTRY_VERIFY(w->Filter->hasFocus());
        // Backtab is sent with Shift, as a real keyboard sends it.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w->ProfileList->hasFocus());
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w->Filter->hasFocus());
    }

    void tabLeavesTheNameEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }

    // The name typed is kept and the focus goes on to the search field; no
    // editor opens on a cell that holds no name.
    void tabLeavesTheNameEditor()
    {
        QFETCH(int, key);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait");
        VelmoraWindow *w = fixture.open();
        Listbox &list = *w->ProfileList;
        w->activateWindow();
        list.setFocus();
        // Selects row 0, then opens an editor on its column 1, the name column.
        list.ListIndex(0);
        list.EditCell(0, 1);
        QVERIFY(list.ActiveCell());
        QTRY_VERIFY(list.ActiveCell()->hasFocus());
        QTest::keyClicks(list.ActiveCell(), QStringLiteral("Portrait warm"));

        QTest::keyClick(list.ActiveCell(), Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);

        QTRY_VERIFY(w->Filter->hasFocus());
        // The editor is closed and the name typed is kept, while column 2, the camera, stays as it
        // was.
        QVERIFY(!list.ActiveCell());
        QCOMPARE(list.Cell(0, 1), QStringLiteral("Portrait warm"));
        QCOMPARE(list.Cell(0, 2), QStringLiteral("Velmora X1"));
    }

    // Files dropped anywhere but on the list are not taken, also while a
    // name is being edited in the list.
    void onlyTheListTakesDrops()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), QStringLiteral("Portrait.dcp"), "Velmora X1", "Portrait");
        VelmoraWindow *w = fixture.open();
        // The editor is open during the check, so its widget is among the children searched.
        w->ProfileList->EditCell(0, 1);
        QVERIFY(w->ProfileList->ActiveCell());
        QWidgetList widgets = w->findChildren<QWidget *>();
        // findChildren searches all levels below the window but never includes the window itself,
        // so it is added here.
        widgets << w;
        QWidgetList taking;
        for (QWidget *widget : widgets) {
            if (widget->acceptDrops())
                taking << widget;
        }
        // Exactly these two, in this order: the list and its viewport.
        QCOMPARE(taking, (QWidgetList { w->ProfileList, w->ProfileList->viewport() }));
    }

    void blackWindowWithTheTwoTitleImages()
    {
        MainWindowFixture fixture;
        VelmoraWindow *w = fixture.open();
        // The title is "DNG Velmora" followed by the release suffix built from the version
        // constants.
        QCOMPARE(w->Title(), QStringLiteral("DNG Velmora")
                     + VelmoraWindow::releaseSuffix(AppVersion::StageCode, AppVersion::MajorVersion,
                                                    AppVersion::MinorVersion, AppVersion::BugVersion,
                                                    AppVersion::NonReleaseVersion));
        const QImage shown = grabbed(*w->Content());
        // (5,5) lies in the title bar (0–300 × 0–45), and (570,5) lies in titleText (566–790).
        QCOMPARE(shown.pixel(5, 5), testArt("titlebar").colour());
        QCOMPARE(shown.pixel(570, 5), testArt("velmoratitle").colour());
        // (400,20) lies between the two title images, and (10,50) lies below the title bar and
        // left of TopGraphic at x 20; both must show the black background.
        QCOMPARE(shown.pixel(400, 20), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(10, 50), qRgb(0, 0, 0));
    }

    void labelsAndHeadingsReadTheLocalisedTexts()
    {
        MainWindowFixture fixture;
        VelmoraWindow *w = fixture.open();
        QCOMPARE(w->StaticText1->text(), Localization::klCameraLabel());
        QCOMPARE(w->StaticText2->text(), Localization::klSearchForProfileLabel());
        const QStringList headings = { Localization::klEnabled(), Localization::klName(),
                                       Localization::klCamera(), Localization::klIlluminant1(),
                                       Localization::klIlluminant2(), Localization::klCreated() };
        QCOMPARE(w->ProfileList->ColumnCount(), headings.size());
        for (int column = 0; column < headings.size(); ++column)
            QCOMPARE(w->ProfileList->Heading(column), headings[column]);
        QCOMPARE(w->ProfileList->HeadingIndex(), -1);
        QCOMPARE(w->ProfileList->SelectionType(), Listbox::SelectionMultiple);
    }

    void reservedCharactersAreTheFifteen()
    {
        MainWindowFixture fixture;
        // Built directly instead of through fixture.open(), so the list can be checked before
        // Show; the fixture only prepares the environment.
        const std::unique_ptr<VelmoraWindow> w = std::make_unique<VelmoraWindow>();
        QVERIFY(w->reservedCharacters.isEmpty());
        // The list is filled by Show, not by the constructor.
        w->Show();
        QCOMPARE(w->reservedCharacters,
                 QStringList({ "<", ">", ":", "\"", "/", "\\", "|", "?", "*", ";", "%", "#", "$", "&", "=" }));
    }
};

VELMORA_TEST_MAIN(TestVelmoraWindow)
#include "tst_velmorawindow.moc"
