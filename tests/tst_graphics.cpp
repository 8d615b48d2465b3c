// Picture and Graphics: drawing pictures whole, scaled and through a mask,
// fills, and text measured and fitted.
#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "framework/graphics.h"
#include "framework/picture.h"

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 160, 0);
const QRgb Clear = qRgba(0, 0, 0, 0);

// 4 x 2: the left half red, the right half blue.
PicturePtr halves()
{
    // Each half is filled with its own ForeColor, so one pixel tells which half of the source
    // landed there: columns 0 and 1 are red, columns 2 and 3 are blue, on both rows.
    const PicturePtr picture = Picture::NewPicture(4, 2);
    picture->Graphics()->ForeColor(QColor::fromRgb(Red));
    picture->Graphics()->FillRect(0, 0, 2, 2);
    picture->Graphics()->ForeColor(QColor::fromRgb(Blue));
    picture->Graphics()->FillRect(2, 0, 2, 2);
    return picture;
}

// Reads image(), the picture's own pixels as drawing left them, so a check sees exactly what
// reached the target.
QRgb at(const PicturePtr &picture, int x, int y)
{
    return picture->image().pixel(x, y);
}

} // namespace

class TestGraphics : public QObject
{
    Q_OBJECT

private slots:
    void drawPicture_data();
    void drawPicture();
    void maskGivesTransparency();
    void fillsAndOutline();
    void textStyleAndMeasure();
    void condensedTextStaysWithinWrapWidth();
    void painterContextStaysInItsArea();
    void imageContextDrawsThroughPainterForAWhile();
};

// Each row gives a destination and a source rectangle, plus the target points expected red, blue
// or untouched. As the rows show, a width or height of Graphics::NaturalSize stands for the source
// picture's own extent.
void TestGraphics::drawPicture_data()
{
    QTest::addColumn<QRect>("destination");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QList<QPoint>>("red");
    QTest::addColumn<QList<QPoint>>("blue");
    QTest::addColumn<QList<QPoint>>("clear");
    const int N = Graphics::NaturalSize;
    // Drawn unscaled at 1,1, the 4 x 2 picture covers x 1 to 4 and y 1 to 2. Red lands at x 1 and
    // 2 and blue at x 3 and 4, while 5,1 just to the right and 1,3 just below stay clear. Only the
    // rectangle's corner is used for this row.
    QTest::newRow("natural size") << QRect(1, 1, N, N) << QRect(0, 0, N, N)
                                  << QList<QPoint> { { 1, 1 }, { 2, 2 } } << QList<QPoint> { { 3, 1 }, { 4, 2 } }
                                  << QList<QPoint> { { 0, 0 }, { 5, 1 }, { 1, 3 } };
    // The source 2,0,2,2 is the blue half alone. Stretched to 8 x 6, it paints every pixel from
    // 0,0 to 7,5 blue, and 8,0 and 0,6, one past each edge, stay clear.
    QTest::newRow("right half stretched") << QRect(0, 0, 8, 6) << QRect(2, 0, 2, 2)
                                          << QList<QPoint> {} << QList<QPoint> { { 0, 0 }, { 7, 5 } }
                                          << QList<QPoint> { { 8, 0 }, { 0, 6 } };
    // Four source columns spread over eight target columns, two each, so red ends at x 3 and blue
    // starts at x 4. The natural height keeps the picture two rows tall, which leaves row 2 clear.
    QTest::newRow("whole, stretched across") << QRect(0, 0, 8, N) << QRect(0, 0, N, N)
                                             << QList<QPoint> { { 3, 1 } } << QList<QPoint> { { 4, 1 } }
                                             << QList<QPoint> { { 0, 2 } };
    // A zero width draws nothing at all.
    QTest::newRow("no width") << QRect(0, 0, 0, 2) << QRect(0, 0, N, N)
                              << QList<QPoint> {} << QList<QPoint> {} << QList<QPoint> { { 0, 0 }, { 1, 1 } };
    // With a height of -2 from y 4, rows 2 and 3 are where a flipped picture would land, and both
    // must stay clear.
    QTest::newRow("negative height") << QRect(0, 4, 4, -2) << QRect(0, 0, N, N)
                                     << QList<QPoint> {} << QList<QPoint> {} << QList<QPoint> { { 0, 2 }, { 1, 3 } };
}

void TestGraphics::drawPicture()
{
    QFETCH(QRect, destination);
    QFETCH(QRect, source);
    QFETCH(QList<QPoint>, red);
    QFETCH(QList<QPoint>, blue);
    QFETCH(QList<QPoint>, clear);
    // 10 x 8 leaves room for every row's points, including those just past the drawn area.
    const PicturePtr target = Picture::NewPicture(10, 8);
    Graphics *g = target->Graphics();
    // The natural-size row goes through the three-argument DrawPicture; the others use the form
    // with explicit destination and source rectangles.
    if (QTest::currentDataTag() == QByteArray("natural size"))
        g->DrawPicture(halves(), destination.x(), destination.y());
    else
        g->DrawPicture(halves(), destination.x(), destination.y(), destination.width(), destination.height(),
                       source.x(), source.y(), source.width(), source.height());
    for (const QPoint &p : red)
        QCOMPARE(at(target, p.x(), p.y()), Red);
    for (const QPoint &p : blue)
        QCOMPARE(at(target, p.x(), p.y()), Blue);
    for (const QPoint &p : clear)
        QCOMPARE(at(target, p.x(), p.y()), Clear);
}

void TestGraphics::maskGivesTransparency()
{
    const PicturePtr picture = Picture::NewPicture(3, 1);
    picture->Graphics()->ForeColor(QColor::fromRgb(Green));
    picture->Graphics()->FillRect(0, 0, 3, 1);
    // Mask(false) only looks up a mask and answers null while none exists. Mask(true) creates one,
    // and a second call answers the same object.
    QVERIFY(!picture->Mask(false));
    const PicturePtr mask = picture->Mask(true);
    QCOMPARE(picture->Mask(true), mask);
    QCOMPARE(picture->drawable().pixel(0, 0), Green); // a new mask is all opaque

    // A white mask pixel makes its pixel fully transparent and mid grey roughly half so, while
    // pixel 2, left as the new mask had it, stays opaque.
    mask->Graphics()->ForeColor(Qt::white);
    mask->Graphics()->FillRect(0, 0, 1, 1);
    mask->Graphics()->ForeColor(QColor(128, 128, 128));
    mask->Graphics()->FillRect(1, 0, 1, 1);
    const PicturePtr target = Picture::NewPicture(3, 1);
    target->Graphics()->ForeColor(Qt::white);
    target->Graphics()->FillRect(0, 0, 3, 1);
    target->Graphics()->DrawPicture(picture, 0, 0);

    QCOMPARE(at(target, 0, 0), qRgb(255, 255, 255));
    QCOMPARE(at(target, 2, 0), Green);
    // Half of white (255,255,255) over Green (0,160,0) gives about 127 red and 207 green. The
    // ranges leave room for rounding in the blend.
    const QRgb half = at(target, 1, 0);
    QVERIFY(qRed(half) > 100 && qRed(half) < 160);
    QVERIFY(qGreen(half) > 180 && qGreen(half) < 230);
}

void TestGraphics::fillsAndOutline()
{
    const PicturePtr target = Picture::NewPicture(20, 10);
    Graphics *g = target->Graphics();
    g->ForeColor(QColor::fromRgb(Red));
    // The oval fills its centre 10,5 but not the corners of its bounding box.
    g->FillOval(0, 0, 20, 10);
    QCOMPARE(at(target, 10, 5), Red);
    QCOMPARE(at(target, 0, 0), Clear);
    QCOMPARE(at(target, 19, 9), Clear);

    g->ForeColor(QColor::fromRgb(Blue));
    // The outline occupies columns 2 to 6 and rows 2 to 5, so its far corner is 6,5. Inside it,
    // 4,3 keeps the oval's red, and 7,6, just past it, is red too.
    g->DrawRect(2, 2, 5, 4);
    QCOMPARE(at(target, 2, 2), Blue);
    QCOMPARE(at(target, 6, 5), Blue);
    QCOMPARE(at(target, 4, 3), Red);
    QCOMPARE(at(target, 7, 6), Red);

    g->ForeColor(QColor::fromRgb(Green));
    // The fill covers x 16 to 18 and y 8 to 9. 19,9 lies outside both this fill and the oval, so
    // it is still clear.
    g->FillRect(16, 8, 3, 2);
    QCOMPARE(at(target, 16, 8), Green);
    QCOMPARE(at(target, 18, 9), Green);
    QCOMPARE(at(target, 19, 9), Clear);
}

void TestGraphics::textStyleAndMeasure()
{
    const PicturePtr target = Picture::NewPicture(10, 10);
    Graphics *g = target->Graphics();
    // Before any style is set, the font name reads "System" and the size reads 0, while the actual
    // font is the application's default family and point size.
    QCOMPARE(g->TextFont(), QStringLiteral("System"));
    QCOMPARE(g->TextSize(), 0.0);
    QCOMPARE(g->font().family(), QApplication::font().family());
    QCOMPARE(g->font().pointSizeF(), QApplication::font().pointSizeF());

    const QString text = QStringLiteral("Camera Model");
    g->TextSize(10);
    const double small = g->StringWidth(text);
    const int smallAscent = g->TextAscent();
    g->TextSize(20);
    QVERIFY(g->StringWidth(text) > 1.5 * small);
    QVERIFY(g->TextAscent() > smallAscent);
    // Trailing blanks count towards the measured width.
    QVERIFY(g->StringWidth(text + QLatin1String("   ")) > g->StringWidth(text));
    g->Bold(true);
    QVERIFY(g->font().bold());
}

void TestGraphics::condensedTextStaysWithinWrapWidth()
{
    const QString text = QStringLiteral("A rather long profile name");
    for (const bool condense : { false, true }) {
        const PicturePtr target = Picture::NewPicture(300, 20);
        Graphics *g = target->Graphics();
        // Without condensing, the wrap width is 0 and the text runs at full width. Condensed, it
        // must fit within 60 pixels starting at x 5.
        g->DrawString(text, 5, 15, condense ? 60 : 0, condense);
        // Scans every column for ink, meaning any pixel with alpha above 0, and keeps the
        // rightmost x. It stays -1 if nothing was drawn.
        int right = -1;
        for (int x = 0; x < 300; ++x) {
            for (int y = 0; y < 20; ++y) {
                if (qAlpha(at(target, x, y)) > 0)
                    right = x;
            }
        }
        QVERIFY(right >= 5);
        // This is true only when the ink ends before x 65, which must hold for the condensed run
        // and fail for the plain one.
        QCOMPARE(right < 5 + 60, condense);
    }
}

// A context over someone else's painter, as a list cell gets: 0, 0 is the
// area's corner, nothing lands outside it, and the painter keeps its state.
void TestGraphics::painterContextStaysInItsArea()
{
    QImage image(12, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The painter's translation and clip make the area x 3 to 7, y 2 to 5 of the image, with its
    // corner as the context's 0,0.
    painter.translate(3, 2);
    painter.setClipRect(0, 0, 5, 4);
    painter.setPen(QColor::fromRgb(Green));
    // The size passed in becomes the context's Width and Height. The painter's own pen is green,
    // so the test can see whether the context leaves it unchanged.
    Graphics g(painter, QSize(5, 4));
    QCOMPARE(g.Width(), 5);
    QCOMPARE(g.Height(), 4);
    g.ForeColor(QColor::fromRgb(Red));
    // The rectangle is far larger than the area, and the painter's clip keeps the fill inside it.
    g.FillRect(-10, -10, 100, 100);
    g.ForeColor(QColor::fromRgb(Blue));
    g.DrawRect(0, 0, g.Width(), g.Height());
    QCOMPARE(painter.pen().color().rgb(), Green);
    const double width = g.StringWidth(QStringLiteral("Camera"));
    painter.end();

    // The outline's corners are at 3,2 and 7,5, red fills 5,3 inside, and the pixels just outside
    // the area on the left, right and below stay clear.
    QCOMPARE(image.pixel(3, 2), Blue);
    QCOMPARE(image.pixel(7, 5), Blue);
    QCOMPARE(image.pixel(5, 3), Red);
    QCOMPARE(image.pixel(2, 2), Clear);
    QCOMPARE(image.pixel(8, 3), Clear);
    QCOMPARE(image.pixel(4, 6), Clear);
    // Measuring through someone else's painter gives the same width as a picture's own context.
    QCOMPARE(width, Picture::NewPicture(1, 1)->Graphics()->StringWidth(QStringLiteral("Camera")));
}

// A control's context while it paints: it keeps its colour, draws where the
// painter draws without reporting a change of its image (which would ask for
// another paint), and afterwards draws on its image again.
void TestGraphics::imageContextDrawsThroughPainterForAWhile()
{
    QImage own(4, 4, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    int changes = 0;
    // The callback counts the times the context reports that its own image changed.
    Graphics g(&own, [&changes] { ++changes; });
    g.ForeColor(QColor::fromRgb(Red));

    QImage screen(6, 5, QImage::Format_ARGB32);
    screen.fill(Qt::transparent);
    QPainter painter(&screen);
    // While drawing through, Width and Height are the screen's, and fills land on the screen
    // without calling back.
    g.drawThrough(&painter, screen.size());
    QCOMPARE(g.Width(), 6);
    QCOMPARE(g.Height(), 5);
    g.FillRect(0, 0, g.Width(), g.Height());
    // Passing nullptr returns the context to its own image.
    g.drawThrough(nullptr);
    painter.end();
    QCOMPARE(changes, 0);
    QCOMPARE(screen.pixel(0, 0), Red);
    QCOMPARE(screen.pixel(5, 4), Red);
    QCOMPARE(own.pixel(0, 0), Clear);

    // Back on its own image, the size is 4 again, and a fill there is reported exactly once.
    QCOMPARE(g.Width(), 4);
    g.FillRect(0, 0, g.Width(), g.Height());
    QCOMPARE(changes, 1);
    QCOMPARE(own.pixel(3, 3), Red);
}

QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
