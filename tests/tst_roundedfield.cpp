// roundedField: the caps' white shapes on a transparent ground, the icon's
// place in the right cap, and isLeft asked at every paint.
#include <QtTest>

#include "controls/roundedfield.h"
#include "pixels.h"
#include "testartwork.h"
#include "testmain.h"

namespace {

const QRgb Ground = qRgb(255, 0, 255); // the holder's colour, seen through the cap
const QRgb White = qRgb(255, 255, 255);

// A cap in a holder painted in `Ground`.
struct Cap
{
    explicit Cap(QSize size)
    {
        holder.resize(size.width() + 20, size.height() + 20);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgb(Ground));
        holder.setPalette(palette);
        holder.setAutoFillBackground(true);
        cap.setGeometry(10, 10, size.width(), size.height());
    }

    QImage shot()
    {
        return holder.grab(cap.geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QWidget holder;
    roundedField cap { &holder };
};

// Where the pixel centre (x + 0.5, y + 0.5) lies against the ellipse
// inscribed in `box`: below 1 inside, above 1 outside.
double ellipseDistance(QRectF box, int x, int y)
{
    const double dx = (x + 0.5 - box.center().x()) / (box.width() / 2);
    const double dy = (y + 0.5 - box.center().y()) / (box.height() / 2);
    return dx * dx + dy * dy;
}

// Checks every pixel clearly inside or outside the shape; the antialiased
// rim is left alone. `icon` pixels may be covered by the icon.
void verifyShape(const QImage &shot, bool left, QRect icon)
{
    const int W = shot.width();
    const int H = shot.height();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double d = left ? ellipseDistance(QRectF(0, 0, 2 * W, H), x, y)
                                  : (x < W / 2 ? 0.0 : ellipseDistance(QRectF(0, 0, W, H), x, y));
            const QRgb pixel = shot.pixel(x, y);
            if (icon.contains(x, y))
                continue;
            if (d < 0.8)
                QVERIFY2(pixel == White, qPrintable(QStringLiteral("(%1, %2) not white").arg(x).arg(y)));
            else if (d > 1.25)
                QVERIFY2(pixel == Ground, qPrintable(QStringLiteral("(%1, %2) not transparent").arg(x).arg(y)));
        }
    }
}

} // namespace

class TestRoundedField : public QObject
{
    Q_OBJECT

private slots:
    void capShapes_data();
    void capShapes();
    void shapeFollowsEachAnswer();
};

void TestRoundedField::capShapes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("handler"); // -1 none, 0 answers False, 1 answers True
    QTest::addColumn<bool>("left");
    QTest::newRow("left cap") << QSize(12, 22) << 1 << true;
    QTest::newRow("right cap") << QSize(24, 22) << 0 << false;
    QTest::newRow("no handler") << QSize(24, 22) << -1 << false;
    QTest::newRow("wide right cap") << QSize(41, 30) << 0 << false;
}

void TestRoundedField::capShapes()
{
    QFETCH(QSize, size);
    QFETCH(int, handler);
    QFETCH(bool, left);
    Cap c(size);
    if (handler >= 0)
        c.cap.isLeft = [handler] { return handler == 1; };
    c.holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.holder));

    const QImage shot = c.shot();
    const TestArt &art = testArt("search");
    const QRect icon(static_cast<int>(size.width() / 2.0 - art.width / 2.0),
                     static_cast<int>(size.height() / 2.0 - art.height / 2.0), art.width, art.height);
    verifyShape(shot, left, left ? QRect() : icon);
    if (left) {
        QCOMPARE(countOf(shot, shot.rect(), art.colour()), 0);
        // Straight and of full height where the text field begins.
        QVERIFY(allOf(shot, QRect(size.width() - 1, 1, 1, size.height() - 2), White));
    } else {
        QVERIFY(allOf(shot, icon, art.colour()));
        QCOMPARE(countOf(shot, shot.rect(), art.colour()), art.width * art.height);
    }
}

void TestRoundedField::shapeFollowsEachAnswer()
{
    Cap c(QSize(24, 22));
    bool answer = true;
    int asked = 0;
    c.cap.isLeft = [&] {
        ++asked;
        return answer;
    };
    c.holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.holder));

    // Loaded at construction, the icon is held yet the left shape has none.
    QImage shot = c.shot();
    QVERIFY(asked > 0);
    verifyShape(shot, true, QRect());
    QCOMPARE(countOf(shot, shot.rect(), testArt("search").colour()), 0);

    answer = false;
    asked = 0;
    shot = c.shot();
    QCOMPARE(asked, 1);
    QVERIFY(countOf(shot, shot.rect(), testArt("search").colour()) > 0);
    QCOMPARE(shot.pixel(23, 0), Ground);
}

VELMORA_TEST_MAIN(TestRoundedField)
#include "tst_roundedfield.moc"
