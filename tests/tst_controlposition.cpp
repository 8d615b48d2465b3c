// ControlAbsolutePosition: a control's corner in global coordinates, through
// any nesting of containers, the same point that mapToGlobal gives.
#include <QDialog>
#include <QTest>
#include <QWidget>

#include "core/controlposition.h"
#include "core/errors.h"

class TestControlPosition : public QObject
{
    Q_OBJECT

private slots:
    void nested_data();
    void nested();
    void controlInNoWindow();
    void nilControl();
};

void TestControlPosition::nested_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QList<QPoint>>("containers");
    QTest::addColumn<QPoint>("expected");
    // A window whose content area lies at (100, 200), the control at (10, 20);
    // a dialog of that window lies at (300, 300).
    QTest::newRow("directly in the window") << false << QList<QPoint> {} << QPoint(110, 220);
    QTest::newRow("in a container at (5, 5)") << false << QList<QPoint> { { 5, 5 } } << QPoint(115, 225);
    // Offsets add up: (100, 200) + (5, 5) + (30, -2) + (10, 20) gives (145, 223).
    QTest::newRow("in two containers") << false << QList<QPoint> { { 5, 5 }, { 30, -2 } } << QPoint(145, 223);
    // A dialog is its own top-level window, so its position replaces the window's: (300, 300) +
    // (10, 20) = (310, 320).
    QTest::newRow("in a dialog") << true << QList<QPoint> {} << QPoint(310, 320);
    QTest::newRow("in a container of a dialog") << true << QList<QPoint> { { 5, 5 } } << QPoint(315, 325);
}

void TestControlPosition::nested()
{
    QFETCH(bool, inDialog);
    QFETCH(QList<QPoint>, containers);
    QFETCH(QPoint, expected);
    QWidget window;
    // setGeometry on a top-level widget places its content area, not its frame, which is why the
    // expected points start from (100, 200).
    window.setGeometry(100, 200, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *top = &window;
    if (inDialog) {
        // Parented to the window, so it and any containers inside it are deleted with the window.
        auto *dialog = new QDialog(&window);
        dialog->setGeometry(300, 300, 400, 300);
        top = dialog;
    }
    QWidget *holder = top;
    for (const QPoint &at : containers) {
        auto *container = new QWidget(holder);
        container->setGeometry(QRect(at, QSize(300, 200)));
        holder = container;
    }
    auto *control = new QWidget(holder);
    control->setGeometry(10, 20, 50, 20);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));

    // Starting at -1 makes an unwritten output fail the comparison.
    int32_t x = -1;
    int32_t y = -1;
    Extensions::ControlAbsolutePosition(control, x, y);
    QCOMPARE(QPoint(x, y), expected);
    // The result must also agree with Qt's own mapping of the control's origin.
    QCOMPARE(QPoint(x, y), control->mapToGlobal(QPoint(0, 0)));
}

// With no parent and never shown, the control's own geometry, (10, 20), is what comes back.
void TestControlPosition::controlInNoWindow()
{
    QWidget control;
    control.setGeometry(10, 20, 50, 20);
    int32_t x = -1;
    int32_t y = -1;
    Extensions::ControlAbsolutePosition(&control, x, y);
    QCOMPARE(QPoint(x, y), QPoint(10, 20));
}

void TestControlPosition::nilControl()
{
    int32_t x = 0;
    int32_t y = 0;
    // A null control must throw NilObjectException.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, Extensions::ControlAbsolutePosition(nullptr, x, y));
}

QTEST_MAIN(TestControlPosition)
#include "tst_controlposition.moc"
