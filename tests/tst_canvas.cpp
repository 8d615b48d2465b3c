// Canvas: Open once before the first paint, Paint on the control's own
// drawing context over its backdrop, and MouseUp only for a press that
// MouseDown took.
#include <QtTest>

#include "framework/canvas.h"
#include "framework/picture.h"
#include "pixels.h"

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void openOnceBeforeFirstPaint();
    void drawingContextFollowsSize();
    void mouseUpOnlyForTakenPress_data();
    void mouseUpOnlyForTakenPress();
    void backdropLiesUnderPaint();
};

// Records each callback in order: the first entry must be Open, and hiding, showing again and
// Refresh afterwards must not run Open a second time, so its count stays at 1.
void TestCanvas::openOnceBeforeFirstPaint()
{
    Canvas canvas;
    canvas.resize(30, 20);
    QStringList events;
    canvas.Open = [&] { events << QStringLiteral("open"); };
    canvas.Paint = [&](Graphics *g) {
        // Paint gets the same drawing context that Graphics() hands out.
        QCOMPARE(g, canvas.Graphics());
        events << QStringLiteral("paint");
    };
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // Painting follows exposure through the event loop, so the test waits for it rather than
    // checking at once.
    QTRY_VERIFY(events.contains(QStringLiteral("paint")));
    QCOMPARE(events.first(), QStringLiteral("open"));

    canvas.hide();
    canvas.show();
    canvas.Refresh();
    QCOMPARE(events.count(QStringLiteral("open")), 1);
}

// Graphics() is null until the holder is shown, null again once the width drops to 0, and back at
// the full 25 x 10 when the width returns.
void TestCanvas::drawingContextFollowsSize()
{
    QWidget holder;
    Canvas canvas(&holder);
    canvas.setGeometry(0, 0, 25, 10);
    QVERIFY(!canvas.Graphics());
    holder.show();
    QVERIFY(canvas.Graphics());
    canvas.setGeometry(0, 0, 0, 10);
    QVERIFY(!canvas.Graphics());
    canvas.setGeometry(0, 0, 25, 10);
    QVERIFY(canvas.Graphics());
    QCOMPARE(canvas.Graphics()->Width(), 25);
    QCOMPARE(canvas.Graphics()->Height(), 10);
}

void TestCanvas::mouseUpOnlyForTakenPress_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("taken") << true;
    QTest::newRow("declined") << false;
}

void TestCanvas::mouseUpOnlyForTakenPress()
{
    QFETCH(bool, taken);
    Canvas canvas;
    canvas.resize(30, 20);
    QPoint pressedAt;
    // The click lands at (7, 9), so (-1, -1) surviving shows that MouseUp never ran.
    QPoint releasedAt(-1, -1);
    canvas.MouseDown = [&](int x, int y) {
        pressedAt = QPoint(x, y);
        // The return value decides whether the press is taken; only a taken press gets its
        // MouseUp.
        return taken;
    };
    canvas.MouseUp = [&](int x, int y) { releasedAt = QPoint(x, y); };
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(7, 9));
    QCOMPARE(pressedAt, QPoint(7, 9));
    QCOMPARE(releasedAt, taken ? QPoint(7, 9) : QPoint(-1, -1));
}

void TestCanvas::backdropLiesUnderPaint()
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const PicturePtr backdrop = Picture::NewPicture(10, 10);
    backdrop->Graphics()->ForeColor(QColor::fromRgb(red));
    backdrop->Graphics()->FillRect(0, 0, 10, 10);
    Canvas canvas;
    canvas.resize(30, 20);
    canvas.Paint = [&](Graphics *g) {
        g->ForeColor(QColor::fromRgb(blue));
        g->FillRect(5, 5, 10, 10);
    };
    canvas.Backdrop(backdrop);
    QCOMPARE(canvas.Backdrop(), backdrop);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));

    // The backdrop is 10 x 10 red and Paint fills blue from (5, 5) to (15, 15): (2, 2) shows only
    // the backdrop, (6, 6) shows paint over it, and (12, 2), outside both, proves the backdrop
    // does not cover the rest of the 30 x 20 canvas.
    QImage shown = grabbed(canvas);
    QCOMPARE(shown.pixel(2, 2), red);
    QCOMPARE(shown.pixel(6, 6), blue);
    QCOMPARE(shown.pixel(12, 2) == red, false);

    // With the backdrop cleared, (2, 2) loses its red while Paint still draws.
    canvas.Backdrop(nullptr);
    shown = grabbed(canvas);
    QCOMPARE(shown.pixel(2, 2) == red, false);
    QCOMPARE(shown.pixel(6, 6), blue);
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
