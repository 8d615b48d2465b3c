// The path form handed to the profile library.
#include <QTest>

#include "core/unixpath.h"

class TestUnixPath : public QObject
{
    Q_OBJECT

private slots:
    void unixPath_data();
    void unixPath();
};

// "/Volumes/" is put in front of the whole path, giving a double slash. The bytes are left as they
// are, with no escaping and no check for UTF-8.
void TestUnixPath::unixPath_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("unixPath");

    // A null path gives a null result.
    QTest::newRow("nil item") << QByteArray() << QByteArray();
    QTest::newRow("file under the root volume") << QByteArray("/home/u/x.dcp")
                                                << QByteArray("/Volumes//home/u/x.dcp");
    QTest::newRow("root") << QByteArray("/") << QByteArray("/Volumes/");
    QTest::newRow("blanks and UTF-8 as they stand")
        << QByteArray("/P q/Gr\xc3\xb6\xc3\x9f" "e.dcp") << QByteArray("/Volumes//P q/Gr\xc3\xb6\xc3\x9f" "e.dcp");
    QTest::newRow("bytes that are not UTF-8") << QByteArray("/data/\xff\xfe.dcp")
                                              << QByteArray("/Volumes//data/\xff\xfe.dcp");
    // A path that already begins with /Volumes still gets the prefix.
    QTest::newRow("a folder named Volumes") << QByteArray("/Volumes/Disk/P/x.dcp")
                                            << QByteArray("/Volumes//Volumes/Disk/P/x.dcp");
}

void TestUnixPath::unixPath()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, unixPath);
    // An empty path maps to a default FolderItem, not to an item with an empty path.
    const FolderItem item = path.isEmpty() ? FolderItem() : FolderItem(path.toStdString());
    QCOMPARE(Extensions::UnixPath(item), unixPath);
}

QTEST_GUILESS_MAIN(TestUnixPath)
#include "tst_unixpath.moc"
