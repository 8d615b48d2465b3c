// Window placement: the share of a window on a screen, the screen that holds
// it, the pull back onto the usable area, saving and restoring through the
// preferences store, and the live window on the offscreen screen.
#include <QTest>
#include <QTemporaryDir>
#include <QWidget>

#include "core/preferencefile.h"
#include "core/preferences.h"
#include "core/windowplacement.h"
#include "testhome.h"

using Extensions::ScreenFrame;
using Extensions::ScreenList;
using Extensions::WindowFrame;

// Registers ScreenList as a metatype so that QTest::addColumn<ScreenList> can hold whole screen
// lists as data columns in locateScreen_data and roundTrip_data.
Q_DECLARE_METATYPE(Extensions::ScreenList)

namespace {

// Copies the rectangle and minimum size into a WindowFrame field by field. The default minimum is
// a default-built QSize, so its width and height are -1; only share and locateScreen rely on that
// default, and neither test resizes the window.
WindowFrame frame(const QRect &rect, const QSize &minimum = {})
{
    WindowFrame window;
    window.Left = rect.x();
    window.Top = rect.y();
    window.Width = rect.width();
    window.Height = rect.height();
    window.MinWidth = minimum.width();
    window.MinHeight = minimum.height();
    return window;
}

// Gives back the frame's position and size as a QRect, so that QCOMPARE can check all four values
// at once and print them if they differ.
QRect rectOf(const WindowFrame &window)
{
    return QRect(window.Left, window.Top, window.Width, window.Height);
}

// 1440 x 900 with a menu bar of 22 pixels.
const ScreenFrame laptop { QRect(0, 0, 1440, 900), QRect(0, 22, 1440, 878) };
// A second screen to the right, its dock taking 60 pixels at the left.
const ScreenFrame sideScreen { QRect(1440, -100, 1920, 1080), QRect(1500, -100, 1860, 1080) };

// Every store key is this prefix plus a suffix such as "_RelPosX", so the saving and restoring
// calls below must use the same prefix.
const QString prefix = QStringLiteral("DNGVelmora");

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void share_data();
    void share();
    void locateScreen_data();
    void locateScreen();
    void setRelativePosition_data();
    void setRelativePosition();
    void roundTrip_data();
    void roundTrip();
    void restore_data();
    void restore();
    void liveWindow();

private:
    // Holds the preference files made by roundTrip and restore; each of those tests uses its own
    // file name in this directory.
    QTemporaryDir m_dir;
};

void TestWindowPlacement::share_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<double>("expected");
    // Usable area of `laptop`: x 0..1440, y 22..900.
    QTest::newRow("wholly inside") << QRect(100, 100, 400, 300) << 1.0;
    QTest::newRow("exactly the area") << QRect(0, 22, 1440, 878) << 1.0;
    // The window runs x -200..200, so 200 of its 400 columns lie inside and all of its rows do,
    // giving 0.5.
    QTest::newRow("half past the left edge") << QRect(-200, 100, 400, 300) << 0.5;
    // 200 of 400 columns (x 1240..1440) times 100 of 200 rows (y 800..900) gives 0.5 × 0.5 = 0.25.
    QTest::newRow("a quarter past the bottom right corner") << QRect(1240, 800, 400, 200) << 0.25;
    QTest::newRow("touching the right edge") << QRect(1440, 100, 400, 300) << 0.0;
    // The window covers y -278..22, which overlaps the full screen but not the usable area that
    // starts at 22. The expected 0 therefore shows that the share is measured against the usable
    // area.
    QTest::newRow("touching the top edge from above") << QRect(100, -278, 400, 300) << 0.0;
    QTest::newRow("wholly beside") << QRect(2000, 100, 400, 300) << 0.0;
    // The usable area of 1440 × 878 is a quarter of 2880 × 1756, and the window covers all of it.
    QTest::newRow("larger than the area on every side") << QRect(-720, -428, 2880, 1756) << 0.25;
}

void TestWindowPlacement::share()
{
    QFETCH(QRect, window);
    QFETCH(double, expected);
    // The expected value is the part of the window's area that lies on the usable area, divided by
    // the window's area.
    QCOMPARE(Extensions::PercentageOfWindowOnScreen(frame(window), { laptop }, 0), expected);
}

void TestWindowPlacement::locateScreen_data()
{
    QTest::addColumn<ScreenList>("screens");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("expected");
    QTest::newRow("one screen, window on it") << ScreenList { laptop } << QRect(10, 30, 300, 200) << 0;
    // With a single screen, the answer is 0 even when the window overlaps nothing.
    QTest::newRow("one screen, window far away") << ScreenList { laptop } << QRect(5000, 5000, 300, 200) << 0;
    // On laptop's usable x 0..1440 the window has 40 of its 400 columns. On sideScreen's usable x
    // 1500..3360 it has 300 of them, so index 1 wins. The 60 columns of the dock count for neither
    // screen.
    QTest::newRow("mostly on the second") << ScreenList { laptop, sideScreen } << QRect(1400, 100, 400, 300) << 1;
    // This gives 240 of 400 columns on laptop against 100 on sideScreen.
    QTest::newRow("mostly on the first") << ScreenList { laptop, sideScreen } << QRect(1200, 100, 400, 300) << 0;
    QTest::newRow("on no screen: the primary") << ScreenList { laptop, sideScreen } << QRect(-5000, 0, 300, 200) << 0;
}

void TestWindowPlacement::locateScreen()
{
    QFETCH(ScreenList, screens);
    QFETCH(QRect, window);
    QFETCH(int, expected);
    QCOMPARE(Extensions::LocateScreen(frame(window), screens), expected);
}

void TestWindowPlacement::setRelativePosition_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("expected");
    const QSize none(0, 0);
    // On `laptop`: usable area x 0..1440, y 22..900.
    QTest::newRow("wholly inside: placed exactly")
        << QSize(800, 600) << none << 0 << QPoint(30, 40) << QRect(30, 62, 800, 600);
    // 690 + 800 = 1490, which is 50 past 1440, so x becomes 640 and the right edge meets the
    // area's edge.
    QTest::newRow("50 past the right edge: moved left")
        << QSize(800, 600) << none << 0 << QPoint(690, 40) << QRect(640, 62, 800, 600);
    // The width is cut to the area's 1440 and the window is moved to x 0.
    QTest::newRow("wider than the area: narrowed")
        << QSize(1600, 600) << none << 0 << QPoint(100, 40) << QRect(0, 62, 1440, 600);
    // The minimum of 1500 beats the area's width, so the window keeps 1500 and sits at x 0,
    // running 60 pixels past the right edge.
    QTest::newRow("wider than the area, minimum wider still")
        << QSize(1600, 600) << QSize(1500, 200) << 0 << QPoint(100, 40) << QRect(0, 62, 1500, 600);
    QTest::newRow("taller than the area: made shorter")
        << QSize(800, 1000) << none << 0 << QPoint(30, 0) << QRect(30, 22, 800, 878);
    QTest::newRow("top above the area: moved down")
        << QSize(800, 600) << none << 0 << QPoint(30, -40) << QRect(30, 22, 800, 600);
    // x -300 is pulled up to 0. The top at 22 + 500 = 522 would put the bottom at 1122, past 900,
    // so y becomes 900 - 600 = 300.
    QTest::newRow("past the left and the bottom")
        << QSize(800, 600) << none << 0 << QPoint(-300, 500) << QRect(0, 300, 800, 600);
    // Offsets count from sideScreen's usable corner (1500, -100), giving (1510, -80).
    QTest::newRow("second screen, its own usable corner")
        << QSize(800, 600) << none << 1 << QPoint(10, 20) << QRect(1510, -80, 800, 600);
    QTest::newRow("screen gone: screen 0 with the same offsets")
        << QSize(800, 600) << none << 2 << QPoint(10, 20) << QRect(10, 42, 800, 600);
    QTest::newRow("negative screen: screen 0")
        << QSize(800, 600) << none << -1 << QPoint(10, 20) << QRect(10, 42, 800, 600);
    // x is held at 1500 + 1860 - 800 = 2560 and y at the top, -100. The expected rectangle
    // requires that adding these extreme offsets to the corner does not wrap around.
    QTest::newRow("offsets at the limits of the integer range")
        << QSize(800, 600) << none << 1 << QPoint(INT32_MAX, INT32_MIN) << QRect(2560, -100, 800, 600);
}

void TestWindowPlacement::setRelativePosition()
{
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(int, screen);
    QFETCH(QPoint, offset);
    QFETCH(QRect, expected);
    // The window starts far off the screens, so the expected position can only have come from the
    // screen and the offsets.
    WindowFrame window = frame(QRect(QPoint(-7000, -7000), size), minimum);
    Extensions::setRelativePosition(window, { laptop, sideScreen }, screen, offset.x(), offset.y());
    QCOMPARE(rectOf(window), expected);
}

void TestWindowPlacement::roundTrip_data()
{
    QTest::addColumn<ScreenList>("screens");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("laptop, below the menu bar") << ScreenList { laptop } << QRect(100, 122, 800, 600) << 0 << QPoint(100, 100);
    QTest::newRow("laptop, filling the usable area") << ScreenList { laptop } << QRect(0, 22, 1440, 878) << 0 << QPoint(0, 0);
    QTest::newRow("second screen, beside its dock")
        << ScreenList { laptop, sideScreen } << QRect(1500, -100, 900, 500) << 1 << QPoint(0, 0);
    QTest::newRow("second screen, middle")
        << ScreenList { laptop, sideScreen } << QRect(2000, 300, 800, 428) << 1 << QPoint(500, 400);
}

// Saving and restoring an unchanged window gives back its rectangle; the
// store holds the screen and the offset from that screen's usable corner.
void TestWindowPlacement::roundTrip()
{
    QFETCH(ScreenList, screens);
    QFETCH(QRect, window);
    QFETCH(int, screen);
    QFETCH(QPoint, offset);
    // The PreferenceFile is backed by a file inside the test's temporary directory. All rows use
    // the same name, and each row's save writes over the same keys.
    PreferenceFile store(FolderItem::fromQString(m_dir.filePath(QStringLiteral("roundtrip"))));
    // The minimum is no larger than any row's window, so the restored size is the saved one and is
    // not raised.
    const QSize minimum(800, 200);

    Extensions::SaveWindowLocation(frame(window, minimum), screens, store, prefix, true, true);
    // _WindowLocationSpecified holds the screen index; for example, a window at (2000, 300) on
    // sideScreen is stored as screen 1 with offset (2000 - 1500, 300 + 100) = (500, 400).
    QCOMPARE(store.IntegerValue(prefix + "_WindowLocationSpecified"), screen);
    QCOMPARE(store.IntegerValue(prefix + "_RelPosX"), offset.x());
    QCOMPARE(store.IntegerValue(prefix + "_RelPosY"), offset.y());

    // The window starts at a different place, and in most rows at a different size, so passing
    // shows that both the position and the size come from the store.
    WindowFrame restored = frame(QRect(5, 5, 800, 428), minimum);
    Extensions::RestoreWindowLocation(restored, screens, store, prefix, true, true);
    QCOMPARE(rectOf(restored), window);
}

void TestWindowPlacement::restore_data()
{
    QTest::addColumn<QVariantMap>("saved");
    QTest::addColumn<bool>("sizeFlags");
    QTest::addColumn<QRect>("expected");
    // Window 800 x 600 at (5, 5), minimum 640 x 200, on `laptop`.
    QTest::newRow("nothing saved: centred on screen 0's full size")
        << QVariantMap {} << true << QRect(320, 172, 800, 600);
    // With the flags false, the saved 1000 × 700 is ignored and the window keeps 800 × 600 at (0 +
    // 40, 22 + 50).
    QTest::newRow("position only, without size flags")
        << QVariantMap { { "_WindowLocationSpecified", 0 }, { "_RelPosX", 40 }, { "_RelPosY", 50 },
                         { "_Width", 1000 }, { "_Height", 700 } }
        << false << QRect(40, 72, 800, 600);
    // With the flags set but no width or height saved, the size falls back to the 640 × 200
    // minimum.
    QTest::newRow("size flags but no size saved: the minimum")
        << QVariantMap { { "_WindowLocationSpecified", 0 }, { "_RelPosX", 40 }, { "_RelPosY", 50 } }
        << true << QRect(40, 72, 640, 200);
    // Index 3 is not in a one-screen list, so screen 0 is used. 900 + 800 passes 1440, so x is
    // pulled back to 640.
    QTest::newRow("saved on a screen that is gone")
        << QVariantMap { { "_WindowLocationSpecified", 3 }, { "_RelPosX", 900 }, { "_RelPosY", 50 },
                         { "_Width", 800 }, { "_Height", 600 } }
        << true << QRect(640, 72, 800, 600);
    // The width INT32_MAX is cut to 1440 and placed at x 0. The height -5 rises to the minimum of
    // 200. y INT32_MIN is pulled down to the usable top, 22.
    QTest::newRow("edited file with sizes and offsets out of range")
        << QVariantMap { { "_WindowLocationSpecified", 0 }, { "_RelPosX", INT32_MAX }, { "_RelPosY", INT32_MIN },
                         { "_Width", INT32_MAX }, { "_Height", -5 } }
        << true << QRect(0, 22, 1440, 200);
}

void TestWindowPlacement::restore()
{
    QFETCH(QVariantMap, saved);
    QFETCH(bool, sizeFlags);
    QFETCH(QRect, expected);
    PreferenceFile store(FolderItem::fromQString(m_dir.filePath(QStringLiteral("restore"))));
    // Writes each row's values under the prefixed key before the restore reads them.
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        store.IntegerValue(prefix + it.key(), it.value().toInt());

    WindowFrame window = frame(QRect(5, 5, 800, 600), QSize(640, 200));
    // Both flags take the row's sizeFlags value, so one column covers restoring both the size and
    // the position at once.
    Extensions::RestoreWindowLocation(window, { laptop }, store, prefix, sizeFlags, sizeFlags);
    QCOMPARE(rectOf(window), expected);
}

// The QWidget entry points read and set the content geometry against the
// real screen and the program's preferences store.
void TestWindowPlacement::liveWindow()
{
    TestHome home;
    // The program-wide store must be set up before the QWidget overloads below read or write it,
    // and it is released at the end of the test.
    Preferences::Initialize(QStringLiteral("PlacementTest"));
    QWidget window;
    window.setMinimumSize(300, 200);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is placed 30 by 40 pixels from the corner of the primary screen's usable area, so
    // the saved offset is known in advance.
    const QRect placed(available.topLeft() + QPoint(30, 40), QSize(400, 300));
    window.setGeometry(placed);

    Extensions::SaveWindowLocation(&window, prefix, true, true);
    QCOMPARE(Preferences::userPrefs()->IntegerValue(prefix + "_RelPosX"), 30);
    // Moves the window and makes it smaller while keeping it above its 300 × 200 minimum, so the
    // restore has to change both the position and the size back.
    window.setGeometry(available.x() + 200, available.y() + 100, 350, 250);
    Extensions::RestoreWindowLocation(&window, prefix, true, true);
    QCOMPARE(window.geometry(), placed);
    Preferences::release();
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
