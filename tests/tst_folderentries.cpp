// readFolderEntries: the names of an open folder with the types its listing
// gives, read in full however often the same handle is read.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>

#include "framework/filedescriptor.h"
#include "framework/folderentries.h"

class TestFolderEntries : public QObject
{
    Q_OBJECT

private slots:
    void eachReadOfOneHandleListsEveryName();
};

void TestFolderEntries::eachReadOfOneHandleListsEveryName()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // "b.dcp" is made before "a.dcp", so the comparison below shows the entries come back in name
    // order, not creation order.
    for (const char *name : { "b.dcp", "a.dcp" }) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // O_DIRECTORY makes the open fail on anything but a folder, and valid() catches a failed open
    // before the handle is read.
    const FileDescriptor folder(::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QVERIFY(folder.valid());
    for (int read = 1; read <= 2; ++read) {
        std::vector<FolderEntry> entries;
        QVERIFY(readFolderEntries(folder.get(), entries));
        QStringList listed;
        for (const FolderEntry &entry : entries)
            listed << QString::fromStdString(entry.name) + (entry.type == DT_DIR ? "/" : "");
        QCOMPARE(listed, (QStringList { "a.dcp", "b.dcp", "sub/" }));
    }
}

QTEST_GUILESS_MAIN(TestFolderEntries)
#include "tst_folderentries.moc"
