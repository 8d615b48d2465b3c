// Opening and closing the main window: the profile folders found and
// prepared, the older disabled folder migrated, the saved camera chosen
// again, the release stage in the title, the placement kept between runs.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "controls/cvpopupmenu.h"
#include "core/dngmanager.h"
#include "core/preferencefile.h"
#include "framework/listbox.h"
#include "mainwindowfixture.h"
#include "testmain.h"
#include "testutil.h"

namespace {

// One key serves both to seed the saved camera before opening and to read back what the opening
// wrote.
const QString CameraSelection = QStringLiteral("CameraSelection");

// The names of a folder's items, sorted; empty for a missing folder.
QStringList namesIn(const QString &folder)
{
    // Hidden entries are included so that dot-files such as ".Portrait.dcp.backup" are counted.
    // The Name sort without IgnoreCase puts upper case first, which is why "B.DCP" comes before
    // "a.dcp" in the expected lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class TestVelmoraWindowOpening : public QObject
{
    Q_OBJECT

private slots:
    // The saved camera matches ignoring letter case and surrounding blanks, and the match is then
    // written back in its listed form, e.g. "  Velmora X1 " becomes "Velmora X1". A camera found
    // only in the disabled folder still matches. An unknown or absent value falls back to "All
    // Cameras", whose list shows all three profiles.
    void savedCameraIsChosenAgain_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("shown");

        const QStringList x1 = { "Velmora X1 Portrait", "Velmora X1 Standard" };
        const QStringList all = { "Corvane Z7 Flat", "Velmora X1 Portrait", "Velmora X1 Standard" };
        QTest::newRow("first start") << QString() << "All Cameras" << all;
        QTest::newRow("as stored") << "Velmora X1" << "Velmora X1" << x1;
        QTest::newRow("other letter case") << "VELMORA x1" << "Velmora X1" << x1;
        QTest::newRow("with blanks") << "  Velmora X1 " << "Velmora X1" << x1;
        QTest::newRow("a camera of the disabled folder") << "Corvane Z7" << "Corvane Z7"
                                                         << QStringList { "Corvane Z7 Flat" };
        QTest::newRow("vanished") << "Leaf Credo" << "All Cameras" << all;
    }

    // Two profiles lie in the active folder and one in the disabled folder; "shown" counts all
    // three under All Cameras, so the list draws on both folders.
    void savedCameraIsChosenAgain()
    {
        QFETCH(QString, saved);
        QFETCH(QString, chosen);
        QFETCH(QStringList, shown);
        MainWindowFixture fixture;
        fixture.addProfile(fixture.activeFolder(), "Velmora X1 Standard.dcp", "Velmora X1", "Velmora X1 Standard");
        fixture.addProfile(fixture.activeFolder(), "Velmora X1 Portrait.dcp", "Velmora X1", "Velmora X1 Portrait");
        fixture.addProfile(fixture.disabledFolder(), "Corvane Z7 Flat.dcp", "Corvane Z7", "Corvane Z7 Flat");
        // A null "saved" means no value is written at all; this is different from a written empty
        // string.
        if (!saved.isNull())
            fixture.prefs().StringValue(CameraSelection, saved);

        const VelmoraWindow *w = fixture.open();
        QCOMPARE(w->CameraFilter->Text(), chosen);
        QCOMPARE(fixture.prefs().StringValue(CameraSelection), chosen);
        QCOMPARE(fixture.shownNames(), shown);
    }

    // None of the levels goes as deep as CameraProfiles, so in each row the active folder is
    // missing.
    void missingActiveFolderStopsTheOpening_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::newRow("no Adobe") << QString();
        QTest::newRow("Adobe only") << "Adobe";
        QTest::newRow("no CameraProfiles") << "Adobe/CameraRaw";
    }

    // A missing active folder leaves both folder paths null and makes nothing on disk, neither the
    // active folder nor "Corvane". Both lists stay empty, and the saved camera is left as it was
    // and is not reset to All Cameras.
    void missingActiveFolderStopsTheOpening()
    {
        QFETCH(QString, existing);
        MainWindowFixture fixture;
        if (!existing.isEmpty())
            QVERIFY(QDir().mkpath(fixture.dataPath(existing)));
        fixture.prefs().StringValue(CameraSelection, "Velmora X1");

        const VelmoraWindow *w = fixture.open();
        QVERIFY(DNGManager::DNGFolder.isNull());
        QVERIFY(DNGManager::DNGDisabled.isNull());
        QVERIFY(!QFileInfo::exists(fixture.activeFolder()));
        QVERIFY(!QFileInfo::exists(fixture.dataPath("Corvane")));
        QCOMPARE(w->CameraFilter->ListCount(), 0);
        QCOMPARE(w->ProfileList->ListCount(), 0);
        QCOMPARE(fixture.prefs().StringValue(CameraSelection), QStringLiteral("Velmora X1"));
    }

    void disabledFolderIsMadeWhereMissing_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::newRow("neither level") << QString();
        QTest::newRow("Corvane only") << "Corvane";
        QTest::newRow("both levels") << "Corvane/DisabledDNGProfiles";
    }

    // Whichever levels exist, the disabled folder is made under the data path and both paths are
    // set. keep.txt shows that a level which already exists is used as it is and is not replaced.
    void disabledFolderIsMadeWhereMissing()
    {
        QFETCH(QString, existing);
        MainWindowFixture fixture;
        QVERIFY(QDir().mkpath(fixture.activeFolder()));
        if (!existing.isEmpty()) {
            QVERIFY(QDir().mkpath(fixture.dataPath(existing)));
            writeFile(fixture.dataPath(existing + "/keep.txt"), "kept");
        }

        fixture.open();
        QVERIFY(QFileInfo(fixture.disabledFolder()).isDir());
        QCOMPARE(DNGManager::DNGDisabled.NativePath(), fixture.disabledFolder());
        QCOMPARE(DNGManager::DNGFolder.NativePath(), fixture.activeFolder());
        if (!existing.isEmpty())
            QCOMPARE(fileContents(fixture.dataPath(existing + "/keep.txt")), QByteArray("kept"));
    }

    // A plain file named "Corvane" blocks making the disabled folder. The paths are still set, but
    // the folder does not exist, the list stays empty although the active folder holds a profile,
    // and the file is not touched.
    void disabledFolderThatCannotBeMadeStopsTheOpening()
    {
        MainWindowFixture fixture;
        fixture.addProfile(fixture.activeFolder(), "Velmora X1 Standard.dcp", "Velmora X1", "Velmora X1 Standard");
        writeFile(fixture.dataPath("Corvane"), "a file where the folder belongs");

        const VelmoraWindow *w = fixture.open();
        QCOMPARE(DNGManager::DNGFolder.NativePath(), fixture.activeFolder());
        QCOMPARE(DNGManager::DNGDisabled.NativePath(), fixture.disabledFolder());
        QVERIFY(!DNGManager::DNGDisabled.Exists());
        QCOMPARE(w->ProfileList->ListCount(), 0);
        QCOMPARE(fileContents(fixture.dataPath("Corvane")), QByteArray("a file where the folder belongs"));
    }

    // Once the item in its way is gone, Reload makes the disabled folder, and
    // Disable moves into it without a restart.
    void reloadMakesTheDisabledFolderThatCouldNotBeMade()
    {
        MainWindowFixture fixture;
        fixture.addProfile(fixture.activeFolder(), "Portrait.dcp", "Velmora X1", "Portrait");
        writeFile(fixture.dataPath("Corvane"), "a file where the folder belongs");
        VelmoraWindow *w = fixture.open();
        QVERIFY(!DNGManager::DNGDisabled.Exists());

        QVERIFY(QFile::remove(fixture.dataPath("Corvane")));
        QVERIFY(w->FileReload_Action());
        QVERIFY(QFileInfo(fixture.disabledFolder()).isDir());
        // Selecting row 0, the only profile, gives Disable something to move.
        w->ProfileList->ListIndex(0);
        QVERIFY(w->EditDisableSelection_Action());
        QCOMPARE(namesIn(fixture.disabledFolder()), QStringList { "Portrait.dcp" });
        QCOMPARE(namesIn(fixture.activeFolder()), QStringList());
    }

    // Profiles start in the older "Disabled" folder inside the active folder, beside other files
    // and beside names already in the disabled folder. Afterwards, the disabled folder and the
    // "_Disabled" folder that is left over are both checked. Extensions match in any case (".DCP",
    // ".Dcp"). A profile whose name is already taken, such as a.dcp, is not moved and stays in
    // "_Disabled", as do files that are not profiles.
    void olderDisabledFolderIsMigrated_data()
    {
        QTest::addColumn<QStringList>("profiles");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("alreadyDisabled");
        QTest::addColumn<QStringList>("disabledAfter");
        QTest::addColumn<QStringList>("leftBehind");

        QTest::newRow("profiles and a note") << QStringList { "a.dcp", "B.DCP" } << QStringList { "notes.txt" }
                                             << QStringList {} << QStringList { "B.DCP", "a.dcp" }
                                             << QStringList { "notes.txt" };
        QTest::newRow("only profiles") << QStringList { "a.dcp", "B.DCP" } << QStringList {} << QStringList {}
                                       << QStringList { "B.DCP", "a.dcp" } << QStringList {};
        QTest::newRow("empty") << QStringList {} << QStringList {} << QStringList {} << QStringList {}
                               << QStringList {};
        QTest::newRow("name taken in the disabled folder")
            << QStringList { "a.dcp", "c.Dcp" } << QStringList {} << QStringList { "a.dcp" }
            << QStringList { "a.dcp", "c.Dcp" } << QStringList { "a.dcp" };
    }

    void olderDisabledFolderIsMigrated()
    {
        QFETCH(QStringList, profiles);
        QFETCH(QStringList, others);
        QFETCH(QStringList, alreadyDisabled);
        QFETCH(QStringList, disabledAfter);
        QFETCH(QStringList, leftBehind);
        MainWindowFixture fixture;
        const QString older = fixture.activeFolder() + "/Disabled";
        QVERIFY(QDir().mkpath(older));
        for (const QString &name : profiles)
            fixture.addProfile(older, name, "Velmora X1", "migrated " + name.toUtf8());
        for (const QString &name : others)
            writeFile(older + "/" + name, "not a profile");
        QHash<QString, QByteArray> before;
        for (const QString &name : alreadyDisabled)
            before[name] = fileContents(fixture.addProfile(fixture.disabledFolder(), name, "Velmora X1", "kept"));

        const VelmoraWindow *w = fixture.open();
        QCOMPARE(namesIn(fixture.disabledFolder()), disabledAfter);
        for (const QString &name : alreadyDisabled)
            QCOMPARE(fileContents(fixture.disabledFolder() + "/" + name), before[name]);
        // The older folder never survives under its own name. With nothing left behind, no
        // "_Disabled" folder exists either.
        QVERIFY(!QFileInfo::exists(older));
        if (leftBehind.isEmpty())
            QVERIFY(!QFileInfo::exists(fixture.activeFolder() + "/_Disabled"));
        else
            QCOMPARE(namesIn(fixture.activeFolder() + "/_Disabled"), leftBehind);
        // The list is filled after the move, so it shows what now lies in the disabled folder.
        QCOMPARE(w->ProfileList->ListCount(), disabledAfter.size());
    }

    // Each kind puts an item named "Disabled" in the active folder that is not a real folder. The
    // "link to ." link resolves to the active folder itself.
    void anItemNamedDisabledThatIsNoFolderIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to another folder") << "link elsewhere";
        QTest::newRow("a link to the active folder") << "link to .";
    }

    // Only a real folder is the older disabled folder: nothing moves out of
    // wherever a link of its name leads, and the item keeps its name.
    void anItemNamedDisabledThatIsNoFolderIsLeftAlone()
    {
        QFETCH(QString, kind);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), "active.dcp", "Camera A", "Active");
        const QString elsewhere = fixture.home().path() + "/Elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        fixture.addProfile(elsewhere, "other.dcp", "Camera A", "Other");
        const QString older = fixture.activeFolder() + "/Disabled";
        // A file, or a POSIX symlink to either "." or the Elsewhere folder; symlink returns 0 on
        // success, which the comparison checks.
        if (kind == "file")
            writeFile(older, "a file");
        else
            QCOMPARE(::symlink(kind == "link to ." ? "." : QFile::encodeName(elsewhere).constData(),
                               QFile::encodeName(older).constData()),
                     0);
        // A snapshot of the active folder taken before opening, so that any move or rename in it
        // shows up as a difference.
        const QStringList activeBefore = namesIn(fixture.activeFolder());

        VelmoraWindow *w = fixture.open();

        QCOMPARE(namesIn(fixture.activeFolder()), activeBefore);
        QCOMPARE(namesIn(elsewhere), QStringList { "other.dcp" });
        QCOMPARE(namesIn(fixture.disabledFolder()), QStringList());
        QVERIFY(!QFileInfo::exists(fixture.activeFolder() + "/_Disabled"));
        if (kind == "file")
            QCOMPARE(fileContents(older), QByteArray("a file"));
        else
            QVERIFY(QFileInfo(older).isSymLink());
        // Only active.dcp is listed; other.dcp, reachable through the link, is not picked up.
        QCOMPARE(w->ProfileList->ListCount(), 1);
    }

    // Stages 0 to 2 give two spaces and then the stage name with the four numbers, e.g. stage 1
    // with 1, 10, 0, 3 gives "  (Alpha 1.10.0 - 3)". Stage 3 and the unknown stage 7 both give an
    // empty string.
    void releaseSuffix_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QList<int>>("version");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("development") << 0 << QList<int> { 2, 0, 1, 12 } << "  (Development 2.0.1 - 12)";
        QTest::newRow("alpha") << 1 << QList<int> { 1, 10, 0, 3 } << "  (Alpha 1.10.0 - 3)";
        QTest::newRow("beta") << 2 << QList<int> { 1, 2, 0, 4 } << "  (Beta 1.2.0 - 4)";
        QTest::newRow("final") << 3 << QList<int> { 1, 2, 0, 4 } << QString();
        QTest::newRow("unknown stage") << 7 << QList<int> { 1, 2, 0, 4 } << QString();
    }

    void releaseSuffix()
    {
        QFETCH(int, stage);
        QFETCH(QList<int>, version);
        QFETCH(QString, suffix);
        // releaseSuffix is static, so no window or fixture is needed.
        QCOMPARE(VelmoraWindow::releaseSuffix(stage, version[0], version[1], version[2], version[3]), suffix);
    }

    void closingSavesThePlacementThatTheNextOpeningRestores()
    {
        MainWindowFixture fixture;
        VelmoraWindow *w = fixture.open();
        // The test screen is as wide as the window's least width, so only
        // the height and the vertical position are free to choose.
        w->setGeometry(QRect(QPoint(0, 120), QSize(800, 300)));
        // Geometry is applied asynchronously by the windowing system, so QTRY polls until the size
        // has taken effect.
        QTRY_COMPARE(w->geometry().size(), QSize(800, 300));

        w->Close();
        // Close destroys the window, which the fixture then reports as gone; the vertical position
        // has been saved under "DNGVelmora_RelPosY".
        QTRY_VERIFY(!fixture.window());
        QCOMPARE(fixture.prefs().IntegerValue("DNGVelmora_RelPosY"), 120);

        // The old pointer points to a destroyed window, so it is replaced by the newly opened one,
        // whose restored geometry is checked.
        w = fixture.open();
        QTRY_COMPARE(w->geometry().size(), QSize(800, 300));
        QCOMPARE(w->geometry().y(), 120);
    }

    void commandWCloses_data()
    {
        QTest::addColumn<bool>("command");
        QTest::newRow("Ctrl+W") << true;
        QTest::newRow("W alone") << false;
    }

    // Only Ctrl+W closes the window. Closing also writes "DNGVelmora_WindowLocationSpecified", so
    // the key's presence must equal the command flag. Focus is set on the list and awaited with
    // QTRY because activation and focus arrive asynchronously.
    void commandWCloses()
    {
        QFETCH(bool, command);
        MainWindowFixture fixture;
        fixture.addProfile(fixture.activeFolder(), "Velmora X1 Standard.dcp", "Velmora X1", "Velmora X1 Standard");
        VelmoraWindow *w = fixture.open();
        w->activateWindow();
        w->ProfileList->setFocus();
        QTRY_VERIFY(w->ProfileList->hasFocus());
        QTest::keyClick(w->ProfileList, Qt::Key_W, command ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(fixture.prefs().hasKey("DNGVelmora_WindowLocationSpecified"), command);
        if (command)
            QTRY_VERIFY(!fixture.window());
        else
            QVERIFY(w->isVisible());
    }

    // A first start on an account without an application-data folder: the
    // opening stops at the missing active folder and makes nothing; once the
    // user has made the active folder, Reload makes the disabled folder, and
    // Disable moves into it.
    void firstStartWithoutAnApplicationDataFolder()
    {
        MainWindowFixture fixture;
        // Deleting the whole data home means neither the Adobe level nor the Corvane level exists.
        QVERIFY(QDir(fixture.home().dataHome()).removeRecursively());

        VelmoraWindow *w = fixture.open();
        // The failed opening does not recreate the data home.
        QVERIFY(!QFileInfo::exists(fixture.home().dataHome()));
        QVERIFY(DNGManager::DNGDisabled.isNull());

        // After the earlier check showed the data home missing, this added profile is what makes
        // the active folder exist for Reload to find.
        fixture.addProfile(fixture.activeFolder(), "Portrait.dcp", "Velmora X1", "Portrait");
        QVERIFY(w->FileReload_Action());
        QVERIFY(QFileInfo(fixture.disabledFolder()).isDir());
        w->ProfileList->ListIndex(0);
        QVERIFY(w->EditDisableSelection_Action());
        QCOMPARE(namesIn(fixture.disabledFolder()), QStringList { "Portrait.dcp" });
    }

    // Saves cut short by a crash leave their temporary files in both folders;
    // the opening removes them, and nothing else.
    void openingRemovesTheTemporaryFilesOfSavesThatDied()
    {
        // Each profile gets a leftover file from a save that died; the helper returns a non-empty
        // result for it. A user's own dot-file is placed beside them to show that only the
        // leftovers are removed.
        MainWindowFixture fixture;
        const QString active = fixture.addProfile(fixture.activeFolder(), "Portrait.dcp", "Velmora X1", "Portrait");
        const QString disabled = fixture.addProfile(fixture.disabledFolder(), "Flat.dcp", "Corvane Z7", "Flat");
        const QByteArray profile = fileContents(active);
        for (const QString &path : { active, disabled })
            QVERIFY(!leftoverOfASaveThatDied(QFile::encodeName(path).toStdString()).empty());
        writeFile(fixture.activeFolder() + "/.Portrait.dcp.backup", "the user's own");

        fixture.open();
        QCOMPARE(namesIn(fixture.activeFolder()), QStringList({ ".Portrait.dcp.backup", "Portrait.dcp" }));
        QCOMPARE(namesIn(fixture.disabledFolder()), QStringList { "Flat.dcp" });
        QCOMPARE(fileContents(active), profile);
        QCOMPARE(fileContents(fixture.activeFolder() + "/.Portrait.dcp.backup"), QByteArray("the user's own"));
        // The shown names come from both folders, sorted, and the profile contents are unchanged,
        // so removing the leftovers does not disturb the finished saves.
        QCOMPARE(fixture.shownNames(), QStringList({ "Flat", "Portrait" }));
    }
};

VELMORA_TEST_MAIN(TestVelmoraWindowOpening)
#include "tst_velmorawindowopening.moc"
