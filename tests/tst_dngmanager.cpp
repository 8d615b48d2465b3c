// The profile list module: which items of a folder become records, the camera
// list gathered from them, the name test over all records, and release.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/dngmanager.h"
#include "dcpwriter.h"

namespace {

// Writes a little-endian profile file with the given camera model and profile name; the trailing
// 21 goes to the writer as it stands.
void writeProfile(const QString &path, const QByteArray &model, const QByteArray &name)
{
    QVERIFY(DcpWriter::profile(DcpWriter::LittleEndian, model, name, 21).write(path));
}

// Keeps the records' order, so a comparison against this list also checks the order in which the
// listing returned them.
QStringList fileNames(const std::vector<DNGPtr> &records)
{
    QStringList names;
    for (const DNGPtr &record : records)
        names.append(record->fileLocation().Name());
    return names;
}

} // namespace

class TestDNGManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void listsProfilesOfFolder();
    void listOfNilFolderIsEmpty();
    void profileExistsAcrossFolders();
    void releaseDropsRecords();

private:
    // One temporary folder serves every test; each test writes into its own subfolder or file name
    // there, so their files do not mix.
    QTemporaryDir m_dir;
};

// Runs after each test function and clears the shared DNGManager folders and profile list, so
// records pushed by one test cannot make profileExists succeed in the next.
void TestDNGManager::cleanup()
{
    DNGManager::release();
}

void TestDNGManager::listsProfilesOfFolder()
{
    const QDir folder(m_dir.filePath(QStringLiteral("list")));
    // A folder named like a profile, to show that listing picks items by name and not only regular
    // files.
    QVERIFY(folder.mkpath(QStringLiteral("sub.dcp")));
    writeProfile(folder.filePath(QStringLiteral(".dcp")), "  Velmora X1 ", "Hidden");
    writeProfile(folder.filePath(QStringLiteral("a.DCP")), "velmora x1", "A");
    writeProfile(folder.filePath(QStringLiteral("b.dcp")), "Corvane Z", "B");
    writeProfile(folder.filePath(QStringLiteral("Existing.dcp")), "existing", "E");
    // Other extensions, a trailing suffix and a bare "dcp" name must all be left out.
    for (const char *other : { "c.txt", "d.dcp.bak", "dcp" })
        writeProfile(folder.filePath(QString::fromLatin1(other)), "Not listed", "X");
    QStringList cameras { QStringLiteral("Existing") };

    const std::vector<DNGPtr> records =
        DNGManager::listProfiles(FolderItem::fromQString(folder.path()), cameras);

    // Matching ignores the extension's case and includes the hidden ".dcp"; names come back in
    // byte order, where '.' and 'E' sort before 'a'.
    QCOMPARE(fileNames(records), (QStringList { QStringLiteral(".dcp"), QStringLiteral("Existing.dcp"),
                                                QStringLiteral("a.DCP"), QStringLiteral("b.dcp"),
                                                QStringLiteral("sub.dcp") }));
    // Index 2 is a.DCP in that order, so its own profile name is read back.
    QCOMPARE(records[2]->cameraProfileName(), QStringLiteral("A"));
    // The folder named like a profile is refused by the library: its model is empty.
    QCOMPARE(cameras, (QStringList { QStringLiteral("Existing"), QStringLiteral("Velmora X1"),
                                     QStringLiteral("Corvane Z"), QString() }));
}

void TestDNGManager::listOfNilFolderIsEmpty()
{
    QStringList cameras { QStringLiteral("Kept") };
    // A null folder yields no records and leaves the camera list unchanged.
    QVERIFY(DNGManager::listProfiles(FolderItem(), cameras).empty());
    QCOMPARE(cameras, QStringList { QStringLiteral("Kept") });
}

void TestDNGManager::profileExistsAcrossFolders()
{
    // With no records loaded, nothing matches.
    QVERIFY(!DNGManager::profileExists(QStringLiteral("Portrait")));
    const QDir root(m_dir.filePath(QStringLiteral("exists")));
    QVERIFY(root.mkpath(QStringLiteral("CameraProfiles")) && root.mkpath(QStringLiteral("DisabledDNGProfiles")));
    writeProfile(root.filePath(QStringLiteral("CameraProfiles/file name.dcp")), "M", "Portrait");
    writeProfile(root.filePath(QStringLiteral("DisabledDNGProfiles/x.dcp")), "M", "Landscape Vivid");
    QStringList cameras;
    DNGManager::DNGFolder = FolderItem::fromQString(root.filePath(QStringLiteral("CameraProfiles")));
    DNGManager::DNGDisabled = FolderItem::fromQString(root.filePath(QStringLiteral("DisabledDNGProfiles")));
    for (const FolderItem &folder : { DNGManager::DNGFolder, DNGManager::DNGDisabled }) {
        // Records from both the enabled and the disabled folder go into Profiles, so profileExists
        // sees both.
        for (const DNGPtr &record : DNGManager::listProfiles(folder, cameras))
            DNGManager::Profiles.push_back(record);
    }

    QVERIFY(DNGManager::profileExists(QStringLiteral("portrait")));
    QVERIFY(DNGManager::profileExists(QStringLiteral("LANDSCAPE vivid")));
    // The match is on the profile name stored in the file, not the file name, ignoring case, and
    // must cover the whole name: "Landscape" does not match "Landscape Vivid".
    QVERIFY(!DNGManager::profileExists(QStringLiteral("file name")));
    QVERIFY(!DNGManager::profileExists(QStringLiteral("Landscape")));
}

void TestDNGManager::releaseDropsRecords()
{
    const QString path = m_dir.filePath(QStringLiteral("released.dcp"));
    writeProfile(path, "M", "Released");
    DNGManager::DNGFolder = FolderItem::fromQString(m_dir.path());
    DNGManager::DNGDisabled = FolderItem::fromQString(m_dir.path());
    DNGManager::Profiles.push_back(std::make_shared<DNG>(FolderItem::fromQString(path)));
    // A weak reference shows whether release dropped the last owner of the record.
    const std::weak_ptr<DNG> record = DNGManager::Profiles.front();

    DNGManager::release();

    QVERIFY(DNGManager::DNGFolder.isNull());
    QVERIFY(DNGManager::DNGDisabled.isNull());
    QVERIFY(DNGManager::Profiles.empty());
    QVERIFY(record.expired());
    QVERIFY(!DNGManager::profileExists(QStringLiteral("Released")));
}

QTEST_MAIN(TestDNGManager)
#include "tst_dngmanager.moc"
