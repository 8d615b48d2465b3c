/*
 * Tests the preference store and the module that owns the user's preferences. PreferenceFile keeps
 * typed values under keys whose letter case is ignored and writes them to its file only on save.
 * It refuses to replace a file it could not read, a folder, or the old file when a save cannot
 * finish. Preferences::Initialize opens the store for a named file under the config folder and
 * clears leftovers of saves that died, and saveUserPrefs writes that store. cleanup releases the
 * module after every test.
 */
#include <filesystem>
#include <set>
#include <string>

#include <QFile>
#include <QTest>

#include "app/startup.h"
#include "core/preferencefile.h"
#include "core/preferences.h"
#include "filesizelimit.h"
#include "framework/temporaryfile.h"
#include "hostilesettings.h"
#include "testhome.h"
#include "testutil.h"

class PreferencesTest : public QObject
{
    Q_OBJECT

private:
    // Home folder for the run; prefsPath places every preferences file in its config folder.
    TestHome m_home;

    QString prefsPath(const QString &name) const { return m_home.configHome() + '/' + name; }
    // The same path as a FolderItem, the form PreferenceFile takes.
    FolderItem prefsFile(const QString &name) const { return FolderItem::fromQString(prefsPath(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        // Set once before any test, ahead of the FileSizeLimit used in
        // aSaveThatCannotCompleteKeepsTheOldFile.
        IgnoreFileSizeSignal();
    }

    void cleanup()
    {
        Preferences::release();
    }

    void roundTripsThroughItsFile()
    {
        // Keys are given in mixed case. The file must hold them in lower case, and reads must
        // accept any case.
        PreferenceFile store(prefsFile("roundtrip"));
        // Leading and trailing blanks in a string value survive the round trip.
        store.StringValue("CameraSelection", " Canon EOS 5D Mark IV ");
        store.IntegerValue("DNGVelmora_RelPosX", -12);
        store.DoubleValue("Ratio", 2.5);
        store.BooleanValue("Flag", true);
        // Stored as a string and read back as a colour; blanks after the commas are allowed.
        store.StringValue("Tint", "255, 128,0");
        QVERIFY(store.save());

        const QByteArray file = fileContents(prefsPath("roundtrip"));
        QVERIFY(file.contains(R"(key="cameraselection")"));
        // Only the lower-case form of a key is written, never the mixed case it was set with.
        QVERIFY(!file.contains("CameraSelection"));

        // A fresh store on the same file reads what the first one saved.
        const PreferenceFile reread(prefsFile("roundtrip"));
        QCOMPARE(reread.StringValue("cameraSELECTION"), QStringLiteral(" Canon EOS 5D Mark IV "));
        QCOMPARE(reread.IntegerValue("dngvelmora_relposx"), -12);
        QCOMPARE(reread.DoubleValue("ratio"), 2.5);
        QVERIFY(reread.BooleanValue("FLAG"));
        QCOMPARE(reread.ColorValue("tint"), QColor(255, 128, 0));
    }

    void keysIgnoreLetterCaseWithinARun()
    {
        PreferenceFile store(prefsFile("case"));
        store.IntegerValue("Width", 5);
        QCOMPARE(store.IntegerValue("WIDTH"), 5);
        QVERIFY(store.hasKey("width"));
        // Setting the key in another case overwrites the same entry rather than adding a second
        // one.
        store.IntegerValue("WIDTH", 7);
        QCOMPARE(store.IntegerValue("Width"), 7);
        store.RemoveValue("wIdTh");
        QVERIFY(!store.hasKey("Width"));
        // Removing a key that was never set is harmless.
        store.RemoveValue("never set");
        // A removed key reads as 0, the integer default.
        QCOMPARE(store.IntegerValue("Width"), 0);
    }

    void typedGetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<double>("real");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<QColor>("color");

        const QColor black(0, 0, 0);
        // Each row stores one string and reads it back through every typed getter. Integers take a
        // leading number and ignore what follows, so " 12px" gives 12, and "-3.75" gives -3. A
        // value beyond int gives 2147483647. Booleans are true only for "1" or "true" in any case,
        // so "42" is false. A colour needs exactly three comma-separated parts, blanks allowed;
        // anything else reads as black.
        QTest::newRow("integer") << "42" << 42 << 42.0 << false << black;
        QTest::newRow("one") << "1" << 1 << 1.0 << true << black;
        QTest::newRow("true any case") << "TrUe" << 0 << 0.0 << true << black;
        QTest::newRow("fraction") << "-3.75" << -3 << -3.75 << false << black;
        QTest::newRow("leading number") << " 12px" << 12 << 12.0 << false << black;
        QTest::newRow("too large") << "1e12" << 2147483647 << 1e12 << false << black;
        QTest::newRow("colour") << "255,128,0" << 255 << 255.0 << false << QColor(255, 128, 0);
        QTest::newRow("colour, blanks") << " 10, 20 , 30 " << 10 << 10.0 << false << QColor(10, 20, 30);
        QTest::newRow("two parts") << "1,2" << 1 << 1.0 << false << black;
        QTest::newRow("four parts") << "1,2,3,4" << 1 << 1.0 << false << black;
        QTest::newRow("text") << "yes" << 0 << 0.0 << false << black;
    }

    void typedGetters()
    {
        QFETCH(QString, text);
        PreferenceFile store(prefsFile("typed"));
        store.StringValue("value", text);
        // The cast matches the int column.
        QTEST(int(store.IntegerValue("Value")), "integer");
        QTEST(store.DoubleValue("Value"), "real");
        QTEST(store.BooleanValue("Value"), "boolean");
        QTEST(store.ColorValue("Value"), "color");
    }

    void missingKeysAnswerDefaults()
    {
        // No test saves a file under this name, so the store starts empty and every getter answers
        // its default.
        const PreferenceFile store(prefsFile("empty-store"));
        QCOMPARE(store.StringValue("absent"), QString());
        QCOMPARE(store.IntegerValue("absent"), 0);
        QCOMPARE(store.DoubleValue("absent"), 0.0);
        QCOMPARE(store.BooleanValue("absent"), false);
        QCOMPARE(store.ColorValue("absent"), QColor(0, 0, 0));
        QVERIFY(!store.hasKey("absent"));
    }

    void unreadableFilesAreKeptAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Each row is content the store cannot read: another root element, cut-off XML, binary
        // bytes, 17 levels of nesting, and one byte over 64 KiB.
        QTest::newRow("other root") << QByteArray(R"(<settings><entry key="a" value="1"/></settings>)");
        QTest::newRow("malformed") << QByteArray(R"(<dictionary><entry key="a")");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10);
        QTest::newRow("nested too deep") << HostileSettings::nested(17);
        QTest::newRow("too large") << HostileSettings::ofSize(64 * 1024 + 1);
    }

    void unreadableFilesAreKeptAsTheyAre()
    {
        QFETCH(QByteArray, content);
        writeFile(prefsPath("broken"), content);
        PreferenceFile store(prefsFile("broken"));
        // Writes to such a store are dropped: the value is not kept, save fails, and the file's
        // bytes stay exactly as they were.
        store.StringValue("CameraSelection", "Nikon");
        QCOMPARE(store.StringValue("CameraSelection"), QString());
        QVERIFY(!store.hasKey("CameraSelection"));
        QVERIFY(!store.save());
        QCOMPARE(fileContents(prefsPath("broken")), content);
    }

    void aFolderInPlaceOfTheFileIsNeverReplaced()
    {
        QVERIFY(QDir().mkpath(prefsPath("isafolder")));
        PreferenceFile store(prefsFile("isafolder"));
        store.StringValue("a", "b");
        QVERIFY(!store.save());
        // save fails and the folder is still there, neither removed nor replaced by a file.
        QVERIFY(QFileInfo(prefsPath("isafolder")).isDir());
    }

    void aSaveThatCannotCompleteKeepsTheOldFile()
    {
        PreferenceFile store(prefsFile("full-disk"));
        store.StringValue("CameraSelection", "Canon");
        QVERIFY(store.save());
        const QByteArray before = fileContents(prefsPath("full-disk"));

        // 4096 characters of padding push the next save past the 1024-byte limit below.
        store.StringValue("Padding", QString(4096, 'x'));
        {
            // The limit holds only inside this block and ends before the checks that follow.
            const FileSizeLimit limit(1024);
            QVERIFY(!store.save());
        }
        QCOMPARE(fileContents(prefsPath("full-disk")), before);
        // Hidden files are listed too, so any temporary file left by the failed save would show
        // up; only the preferences file may remain.
        QCOMPARE(QDir(m_home.configHome()).entryList({ "full-disk*" }, QDir::Files | QDir::Hidden),
                 QStringList { "full-disk" });
    }

    void aSaveThroughASymbolicLinkWritesTheFileItLeadsTo()
    {
        const QString real = m_home.path() + "/kept elsewhere";
        writeFile(real, R"(<dictionary><entry key="cameraselection" value="Canon"/></dictionary>)");
        // The preferences path becomes a symbolic link to a file outside the config folder.
        QVERIFY(QFile::link(real, prefsPath("linked")));
        PreferenceFile store(prefsFile("linked"));
        store.StringValue("CameraSelection", "Leaf Aptus");

        QVERIFY(store.save());
        // The link survives the save, and the new value lands in the file it points to.
        QVERIFY(QFileInfo(prefsPath("linked")).isSymLink());
        QVERIFY(fileContents(real).contains(R"(value="Leaf Aptus")"));
    }

    void theModuleOpensAndSavesDNGVelmora()
    {
        // An empty name gives no user store, and saving then must do nothing.
        Preferences::Initialize("");
        QVERIFY(!Preferences::userPrefs());
        Preferences::saveUserPrefs();

        Preferences::Initialize("DNGVelmora");
        QVERIFY(Preferences::userPrefs());
        Preferences::userPrefs()->StringValue("CameraSelection", "Leaf Aptus");
        // Setting a value writes nothing; the file appears only with saveUserPrefs.
        QVERIFY(!QFile::exists(prefsPath("DNGVelmora")));
        Preferences::saveUserPrefs();
        QVERIFY(fileContents(prefsPath("DNGVelmora")).contains(R"(value="Leaf Aptus")"));

        // Releasing and initializing again rereads the saved file.
        Preferences::release();
        Preferences::Initialize("DNGVelmora");
        QCOMPARE(Preferences::userPrefs()->StringValue("CameraSelection"), QStringLiteral("Leaf Aptus"));
    }

    // Each save that died left a temporary file beside the preferences file.
    // Opening the store removes those whose writer has gone, of that file only.
    void openingRemovesTheTemporaryFilesOfSavesThatDied()
    {
        // A home of its own, so the folder holds only the files made in this test.
        const TestHome home;
        const std::filesystem::path folder = QFile::encodeName(home.configHome()).toStdString();
        // Makes two leftovers of dead saves of DNGVelmora, and each must come back with a name.
        for (int kill = 0; kill < 2; ++kill)
            QVERIFY(!leftoverOfASaveThatDied(folder / "DNGVelmora").empty());
        std::set<std::string> kept;
        // Leftovers beside other files, one of them named with DNGVelmora as a prefix, must be
        // kept.
        for (const char *other : { "DNGVelmora.bak", "OtherTool" })
            kept.insert(leftoverOfASaveThatDied(folder / other));
        // A temporary file whose writer, this process, is still alive, so it must be kept too.
        const TemporaryFile stillWritten(folder / "DNGVelmora", 0644);
        QVERIFY(stillWritten.valid());
        kept.insert(std::filesystem::path(stillWritten.path()).filename());

        Preferences::Initialize("DNGVelmora");
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename());
        // The set holds exactly what must stay. Both DNGVelmora leftovers are gone, and Initialize
        // creates no DNGVelmora file of its own.
        QCOMPARE(names, kept);
    }

    void aStoreWithoutFileNeverWrites()
    {
        // A store with an empty FolderItem has no file: values set are not kept and save fails.
        PreferenceFile store { FolderItem() };
        store.StringValue("a", "b");
        QCOMPARE(store.StringValue("a"), QString());
        QVERIFY(!store.save());
    }
};

QTEST_GUILESS_MAIN(PreferencesTest)
#include "tst_preferences.moc"
