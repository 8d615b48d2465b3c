// GraphicsLibrary: finding an image by name in any letter case, decoding
// only PNG and JPEG, caching what was found (and only that), and answering
// nil without a resources folder. The test lays out its own resources folder
// beside its bin folder and removes it after each case.
#include <optional>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "core/graphicslibrary.h"
#include "fifounblocker.h"
#include "testmain.h"

namespace {

QString resourcesPath()
{
    // Resolves to the application folder's sibling named Resources; cleanPath folds away the "..".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

QString graphicsPath()
{
    return resourcesPath() + QStringLiteral("/graphics");
}

// Writes `path` below the graphics folder. `kind` says what it holds:
// "png:<width>", "jpg:<width>" or "bmp:<width>" an image that wide, "junk"
// bytes no reader decodes, "folder" a folder, "fifo" a FIFO.
void lay(const QString &path, const QString &kind)
{
    // Every kind except "folder" first makes the folders its path needs, so nested paths such as
    // "pushbutton/..." work.
    const QString full = graphicsPath() + QLatin1Char('/') + path;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(full));
        return;
    }
    QVERIFY(QDir().mkpath(QFileInfo(full).path()));
    if (kind == QLatin1String("fifo")) {
        // mkfifo must succeed. Opening a FIFO for reading waits until a writer opens it, and the
        // lookup test watches for exactly that.
        QCOMPARE(::mkfifo(QFile::encodeName(full).constData(), 0644), 0);
        return;
    }
    if (kind == QLatin1String("junk")) {
        QFile file(full);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not an image");
        return;
    }
    // "png:11" splits into the format "png" and the width 11, giving an 11 x 3 grey image saved in
    // that format whatever the file's ending. So "search.tif" laid as "bmp:4" holds BMP data.
    const QStringList parts = kind.split(QLatin1Char(':'));
    QImage image(parts.at(1).toInt(), 3, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QVERIFY(image.save(full, parts.at(0).toLatin1().constData()));
}

using Layout = QList<QPair<QString, QString>>;

} // namespace

class TestGraphicsLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void cachedPictureIsShared();
    void missIsSearchedAgain();
    void noResourcesFolder();
};

void TestGraphicsLibrary::init()
{
    // Emptying the library's cache first keeps pictures found in one case out of the next.
    GraphicsLibrary::release();
    QVERIFY(QDir().mkpath(graphicsPath()));
}

void TestGraphicsLibrary::cleanup()
{
    // The cache is emptied before the folder is removed, so no case sees another's pictures.
    GraphicsLibrary::release();
    QVERIFY(QDir(resourcesPath()).removeRecursively());
}

void TestGraphicsLibrary::lookup_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<int>("expectedWidth"); // 0: no picture
    const QString button = QStringLiteral("pushbutton");
    // Each image gets its own width so that the expected width tells which file was decoded.
    QTest::newRow("named as asked") << Layout { { "pushbutton/ButtonHover.png", "png:11" } }
                                    << "ButtonHover" << button << 11;
    QTest::newRow("file in lower case") << Layout { { "pushbutton/buttonhover.png", "png:11" } }
                                        << "ButtonHover" << button << 11;
    QTest::newRow("file and ending in upper case") << Layout { { "pushbutton/BUTTONHOVER.PNG", "png:11" } }
                                                   << "ButtonHover" << button << 11;
    // A folder named ButtonHover.png is passed over, and the lower-case JPEG of the same name, 13
    // wide, is what is found.
    QTest::newRow("a folder of the name is skipped")
        << Layout { { "pushbutton/ButtonHover.png", "folder" }, { "pushbutton/buttonhover.jpg", "jpg:13" } }
        << "ButtonHover" << button << 13;
    QTest::newRow("jpeg ending") << Layout { { "pushbutton/ButtonHover.jpeg", "jpg:12" } }
                                 << "ButtonHover" << button << 12;
    // Files ending in .bmp, .tif or .tiff are laid out, but none of them yields a picture.
    QTest::newRow("tif, tiff and bmp are found but not decoded")
        << Layout { { "titlebar.bmp", "bmp:4" }, { "search.tif", "bmp:4" }, { "search.tiff", "bmp:4" } }
        << "titlebar" << QString() << 0;
    QTest::newRow("png that does not decode") << Layout { { "titlebar.png", "junk" } }
                                              << "titlebar" << QString() << 0;
    QTest::newRow("a FIFO of the name") << Layout { { "titlebar.png", "fifo" } } << "titlebar" << QString() << 0;
    // The PNG, laid second, is the answer: width 7, not the JPEG's 5.
    QTest::newRow("png and jpg: the one listed later decides")
        << Layout { { "titlebar.jpg", "jpg:5" }, { "titlebar.png", "png:7" } } << "titlebar" << QString() << 7;
    // When the PNG laid second does not decode, the answer is nil even though the JPEG would
    // decode.
    QTest::newRow("a later file that does not decode decides too")
        << Layout { { "titlebar.jpg", "jpg:5" }, { "titlebar.png", "junk" } } << "titlebar" << QString() << 0;
    // With no subfolder, only the graphics folder itself is searched, so a picture in popup below
    // it is not found.
    QTest::newRow("empty subfolder: the graphics folder itself, not below it")
        << Layout { { "popup/titlebar.png", "png:7" } } << "titlebar" << QString() << 0;
    QTest::newRow("missing subfolder") << Layout { { "titlebar.png", "png:7" } }
                                       << "titlebar" << QStringLiteral("popup") << 0;
    // PopupFillSel.png does not answer for PopupFill, because the whole name must match.
    QTest::newRow("no file of the name") << Layout { { "popup/PopupFillSel.png", "png:7" } }
                                         << "PopupFill" << QStringLiteral("popup") << 0;
}

void TestGraphicsLibrary::lookup()
{
    QFETCH(Layout, layout);
    QFETCH(QString, name);
    QFETCH(QString, subfolder);
    QFETCH(int, expectedWidth);
    // Set only when the layout holds a FIFO, and built on that FIFO's path.
    std::optional<FifoUnblocker> guard;
    for (const auto &[path, kind] : layout) {
        lay(path, kind);
        if (kind == QLatin1String("fifo"))
            guard.emplace(graphicsPath() + QLatin1Char('/') + path);
    }
    const PicturePtr picture = GraphicsLibrary::NamedImage(name, subfolder);
    // Fails when the FIFO's guard reports released() once the lookup has returned.
    QVERIFY2(!guard || !guard->released(), "blocked in the open");
    // A nil answer counts as width 0, matching the rows that expect no picture.
    QCOMPARE(picture ? picture->Width() : 0, expectedWidth);
}

// The second request answers the very same object from the cache: the file
// is gone by then.
void TestGraphicsLibrary::cachedPictureIsShared()
{
    lay(QStringLiteral("popup/PopupFill.png"), QStringLiteral("png:4"));
    lay(QStringLiteral("titlebar.png"), QStringLiteral("png:30"));
    const PicturePtr fill = GraphicsLibrary::NamedImage(QStringLiteral("PopupFill"), QStringLiteral("popup"));
    const PicturePtr title = GraphicsLibrary::NamedImage(QStringLiteral("titlebar"));
    QVERIFY(fill && title);
    // With the folder gone, any later answer can only come from the cache. QCOMPARE on the
    // pointers checks that the very same objects come back.
    QVERIFY(QDir(graphicsPath()).removeRecursively());

    QCOMPARE(GraphicsLibrary::NamedImage(QStringLiteral("PopupFill"), QStringLiteral("popup")), fill);
    QCOMPARE(GraphicsLibrary::NamedImage(QStringLiteral("titlebar")), title);
    QCOMPARE(title->Width(), 30);
}

void TestGraphicsLibrary::missIsSearchedAgain()
{
    // Had this miss been cached, the file laid next would never be found.
    QVERIFY(!GraphicsLibrary::NamedImage(QStringLiteral("Button"), QStringLiteral("pushbutton")));
    lay(QStringLiteral("pushbutton/Button.png"), QStringLiteral("png:40"));
    const PicturePtr button = GraphicsLibrary::NamedImage(QStringLiteral("Button"), QStringLiteral("pushbutton"));
    QVERIFY(button);
    QCOMPARE(button->Width(), 40);
}

// Without a resources folder every request is nil, the first one included,
// and an image laid out afterwards is not seen: the folder was looked for once.
void TestGraphicsLibrary::noResourcesFolder()
{
    // The folder is removed before this case's first request, after init has emptied the cache.
    QVERIFY(QDir(resourcesPath()).removeRecursively());
    QVERIFY(!GraphicsLibrary::NamedImage(QStringLiteral("titlebar")));
    // lay recreates the folders, so the image exists on disk when the second request is made.
    lay(QStringLiteral("titlebar.png"), QStringLiteral("png:30"));
    QVERIFY(!GraphicsLibrary::NamedImage(QStringLiteral("titlebar")));
}

VELMORA_TEST_MAIN(TestGraphicsLibrary)
#include "tst_graphicslibrary.moc"
