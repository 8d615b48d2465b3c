// AnchorLayout: each control keeps its distance to the sides it is anchored
// to as its container grows or shrinks, also when the rectangles are given
// in the coordinates of an enclosing window.
#include <QtTest>
#include <QWidget>

#include "framework/anchorlayout.h"

Q_DECLARE_METATYPE(AnchorLayout::Anchors)

class TestAnchorLayout : public QObject
{
    Q_OBJECT

private slots:
    void keepsDistances_data();
    void keepsDistances();
    void originShiftsTheCoordinates();
};

void TestAnchorLayout::keepsDistances_data()
{
    QTest::addColumn<AnchorLayout::Anchors>("anchors");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    using A = AnchorLayout;
    // Design: container 200 x 100, control at 20, 10, 50 x 30.
    QTest::newRow("left top, wider") << A::Anchors(A::Left | A::Top) << QSize(260, 100) << QRect(20, 10, 50, 30);
    QTest::newRow("top right, wider") << A::Anchors(A::Top | A::Right) << QSize(260, 100) << QRect(80, 10, 50, 30);
    QTest::newRow("left top right, wider") << A::Anchors(A::Left | A::Top | A::Right) << QSize(260, 100)
                                           << QRect(20, 10, 110, 30);
    QTest::newRow("all four, taller") << A::Anchors(A::Left | A::Top | A::Right | A::Bottom) << QSize(200, 150)
                                      << QRect(20, 10, 50, 80);
    QTest::newRow("bottom only, lower") << A::Anchors(A::Bottom) << QSize(200, 60) << QRect(20, -30, 50, 30);
    QTest::newRow("none, any size") << A::Anchors() << QSize(500, 400) << QRect(20, 10, 50, 30);
    QTest::newRow("all four, shrunk past the control") << A::Anchors(A::Left | A::Top | A::Right | A::Bottom)
                                                       << QSize(100, 50) << QRect(20, 10, 0, 0);
}

void TestAnchorLayout::keepsDistances()
{
    QFETCH(AnchorLayout::Anchors, anchors);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    QWidget container;
    QWidget control(&container);
    auto *layout = new AnchorLayout(&container, QSize(200, 100));
    layout->add(&control, QRect(20, 10, 50, 30), anchors);
    container.resize(200, 100);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    QCOMPARE(control.geometry(), QRect(20, 10, 50, 30));

    container.resize(size);
    QTRY_COMPARE(control.geometry(), expected);
}

// A panel at 20, 56 of its window, its control given at window position
// 46, 135: the control sits at 26, 79 inside the panel and stretches with it.
void TestAnchorLayout::originShiftsTheCoordinates()
{
    QWidget panel;
    QWidget control(&panel);
    auto *layout = new AnchorLayout(&panel, QSize(760, 352), QPoint(20, 56));
    layout->add(&control, QRect(46, 135, 708, 250), AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right
                    | AnchorLayout::Bottom);
    QCOMPARE(layout->sizeHint(), QSize(760, 352));
    panel.resize(760, 124);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTRY_COMPARE(control.geometry(), QRect(26, 79, 708, 22));
}

QTEST_MAIN(TestAnchorLayout)
#include "tst_anchorlayout.moc"
