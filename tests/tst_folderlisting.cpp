// recurseFolder: files only, depth first in listing order, and a descent
// that links cannot lead out of the listed tree.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include "core/folderlisting.h"

namespace {

// Makes each path below `root`: a trailing "/" makes a folder, anything else
// an empty file.
void makeTree(const QString &root, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QString full = root + QLatin1Char('/') + path;
        if (path.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(full));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(full).path()));
            QFile file(full);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

QStringList relativeNames(const std::vector<FolderItem> &items, const QString &root)
{
    QStringList names;
    for (const FolderItem &item : items)
        names << QDir(root).relativeFilePath(item.NativePath());
    return names;
}

} // namespace

class TestFolderListing : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void nothingToList_data();
    void nothingToList();
    void linksStayInTheTree();
};

void TestFolderListing::order_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("expected");
    // Folders list their children in byte order of the names.
    QTest::newRow("a file, a folder with a file, an empty folder, a file")
        << QStringList { "a", "b/x", "c/", "d.txt" } << QStringList { "a", "b/x", "d.txt" };
    QTest::newRow("deeper levels stand where their folder stands")
        << QStringList { "a/b/c/one.dcp", "a/two.DCP", "a/z/", "m", "n/three" }
        << QStringList { "a/b/c/one.dcp", "a/two.DCP", "m", "n/three" };
    QTest::newRow("only empty folders") << QStringList { "a/", "b/c/" } << QStringList {};
}

void TestFolderListing::order()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    makeTree(dir.path(), tree);
    QCOMPARE(relativeNames(Extensions::recurseFolder(FolderItem::fromQString(dir.path())), dir.path()), expected);
}

void TestFolderListing::nothingToList_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("nil") << QString();
    QTest::newRow("a file, not itself") << QStringLiteral("file.dcp");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TestFolderListing::nothingToList()
{
    QFETCH(QString, item);
    QTemporaryDir dir;
    makeTree(dir.path(), { QStringLiteral("file.dcp") });
    const FolderItem folder = item.isEmpty() ? FolderItem() : FolderItem::fromQString(dir.filePath(item));
    QVERIFY(Extensions::recurseFolder(folder).empty());
}

// Below the listed folder no link to a folder is entered or listed, whether
// it leads up, to itself or out of the tree; a link to a file is listed as
// a file. The listed folder itself may be a link.
void TestFolderListing::linksStayInTheTree()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    makeTree(dir.path(), { "root/f", "root/sub/g", "outside/h.dcp", "outside/deeper/i.dcp" });
    const auto link = [](const char *target, const QString &at) {
        QCOMPARE(::symlink(target, QFile::encodeName(at).constData()), 0);
    };
    link("..", root + "/sub/up");
    link("../../outside", root + "/sub/ext");
    link(".", root + "/self");
    link("../outside/h.dcp", root + "/linked.dcp");
    link("root", dir.filePath(QStringLiteral("top")));
    const QStringList inTree { "f", "linked.dcp", "sub/g" };

    QCOMPARE(relativeNames(Extensions::recurseFolder(FolderItem::fromQString(root)), root), inTree);
    const QString top = dir.filePath(QStringLiteral("top"));
    QCOMPARE(relativeNames(Extensions::recurseFolder(FolderItem::fromQString(top)), top), inTree);
}

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"
