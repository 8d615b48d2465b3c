// GetResourceFolder: the child "Resources" of the parent of the executable's
// folder, nil while it does not exist.
#include <QDir>
#include <QTest>

#include "core/errors.h"
#include "core/resourcefolder.h"
#include "testmain.h"

class TestResourceFolder : public QObject
{
    Q_OBJECT

private slots:
    void beside();
};

void TestResourceFolder::beside()
{
    // cleanPath resolves the "..", so the path compares equal to NativePath; an executable in
    // /opt/app/bin gives /opt/app/Resources.
    const QString resources = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
    // Returns true when the folder is already absent, so the check starts from none.
    QVERIFY(QDir(resources).removeRecursively());
    QVERIFY(Extensions::GetResourceFolder(App::instance()).isNull());

    QVERIFY(QDir().mkpath(resources));
    const FolderItem found = Extensions::GetResourceFolder(App::instance());
    // Removed before the comparison, since a failing QCOMPARE returns and would leave the folder
    // behind.
    QVERIFY(QDir(resources).removeRecursively());
    QCOMPARE(found.NativePath(), resources);

    // A null application throws rather than returning nil.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, Extensions::GetResourceFolder(nullptr));
}

VELMORA_TEST_MAIN(TestResourceFolder)
#include "tst_resourcefolder.moc"
