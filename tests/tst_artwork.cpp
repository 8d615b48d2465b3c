// The artwork in the bundle: each of the images the controls ask for is a
// decodable PNG of the size its control draws it at.
#include <QImage>
#include <QTest>

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void image_data();
    void image();
};

void TestArtwork::image_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("minimum"); // the size must lie between these two
    QTest::addColumn<QSize>("maximum");
    QTest::newRow("titlebar") << "titlebar.png" << QSize(300, 45) << QSize(300, 45);
    QTest::newRow("velmoratitle") << "velmoratitle.png" << QSize(224, 44) << QSize(224, 44);
    // Inside the 24 x 22 right end cap, clear of its rounded edge.
    QTest::newRow("search") << "search.png" << QSize(6, 6) << QSize(16, 16);
    for (const char *name : { "PopupLeft", "PopupLeftSel", "PopupFill", "PopupFillSel" })
        QTest::newRow(name) << QStringLiteral("popup/%1.png").arg(QLatin1String(name)) << QSize(1, 20) << QSize(20, 20);
    // The handle and the left cap leave the 258-pixel popup room for its text.
    for (const char *name : { "PopupHandle", "PopupHandleSel" })
        QTest::newRow(name) << QStringLiteral("popup/%1.png").arg(QLatin1String(name)) << QSize(14, 20) << QSize(40, 20);
    // Two ends of Inset = 10 pixels and a middle to stretch.
    for (const char *name : { "Button", "ButtonHover", "ButtonPressed", "ButtonDisabled" })
        QTest::newRow(name) << QStringLiteral("pushbutton/%1.png").arg(QLatin1String(name)) << QSize(21, 22) << QSize(80, 22);
    // The panel's corners and edges stay small beside its 760 x 352.
    for (const char *name : { "topleft", "topright", "topcenter", "bottomleft", "bottomfill", "bottomrightedge",
                              "bottomedge", "bottomleftcorner", "bottomrightcorner" })
        QTest::newRow(name) << QStringLiteral("background/%1.png").arg(QLatin1String(name)) << QSize(1, 1) << QSize(40, 40);
}

void TestArtwork::image()
{
    QFETCH(QString, file);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    const QImage image(QStringLiteral(VELMORA_BUNDLE_GRAPHICS "/") + file, "png");
    QVERIFY2(!image.isNull(), qPrintable(file));
    QVERIFY2(image.width() >= minimum.width() && image.height() >= minimum.height(), qPrintable(file));
    QVERIFY2(image.width() <= maximum.width() && image.height() <= maximum.height(), qPrintable(file));
}

QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
