// TopControlGroup: where each of the nine pieces lands, at several sizes,
// with the bottom edge starting at the right side piece's width.
#include <QtTest>

#include "controls/topcontrolgroup.h"
#include "pixels.h"
#include "testartwork.h"
#include "testmain.h"

class TestTopControlGroup : public QObject
{
    Q_OBJECT

private slots:
    void piecesLand_data();
    void piecesLand();
};

void TestTopControlGroup::piecesLand_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(61, 47);
    QTest::newRow("large") << QSize(300, 120);
}

void TestTopControlGroup::piecesLand()
{
    QFETCH(QSize, size);
    QWidget window;
    window.resize(size + QSize(40, 40));
    TopControlGroup panel(&window);
    panel.setGeometry(20, 20, size.width(), size.height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = grabbed(panel);

    const int W = size.width();
    const int H = size.height();
    const int T = testArt("topleft").height;
    const auto colour = [](const char *name) { return testArt(name).colour(); };
    struct Probe
    {
        QRect area;
        const char *piece;
    };
    const Probe probes[] = {
        { QRect(0, 0, 16, T), "topleft" },
        { QRect(16, 0, W - 28, 28), "topcenter" },
        { QRect(W - 12, 0, 12, 26), "topright" },
        // The top band keeps its own height below the shorter right piece.
        { QRect(W - 12, 26, 12, 2), "topcenter" },
        { QRect(0, T, 6, H - T - 8), "bottomleft" },
        { QRect(6, T, W - 16, H - T - 8), "bottomfill" },
        { QRect(8, T, W - 18, H - T - 5), "bottomfill" },
        // The bottom edge starts at the right side piece's width (10), so the
        // fill shows between the left corner and the bottom edge.
        { QRect(8, H - 5, 2, 5), "bottomfill" },
        { QRect(10, H - 5, W - 20, 5), "bottomedge" },
        // The right side piece reaches down over the bottom edge.
        { QRect(W - 10, T, 10, H - T - 9), "bottomrightedge" },
        { QRect(W - 10, H - 9, 1, 9), "bottomrightedge" },
        { QRect(0, H - 8, 8, 8), "bottomleftcorner" },
        { QRect(W - 9, H - 9, 9, 9), "bottomrightcorner" },
    };
    for (const Probe &probe : probes)
        QVERIFY2(allOf(shot, probe.area, colour(probe.piece)), probe.piece);
}

VELMORA_TEST_MAIN(TestTopControlGroup)
#include "tst_topcontrolgroup.moc"
