// Runs the whole program from its entry, quitting it from its first event,
// then checks what start-up and shut-down did.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "app/startup.h"
#include "core/appfiletypes.h"
#include "core/preferencefile.h"
#include "core/preferences.h"
#include "filesizelimit.h"
#include "framework/filetype.h"
#include "testhome.h"
#include "testutil.h"
#include "windows/velmorawindow.h"

namespace {

struct Observed
{
    bool profileTypeBeforeApp = false;
    bool prefsOpenAtFirstLook = false;
    bool mainWindowWhenPrefsOpened = false;
    QByteArray prefsFileWhileRunning;
    bool savedPastFileSizeLimit = true;
    QStringList filesAfterFailedSave;
    int status = -1;
} observed;

QString prefsPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/DNGVelmora";
}

// Runs as the application object is constructed, during start-up.
void whenTheApplicationIsMade()
{
    observed.profileTypeBeforeApp = FileType::registered("DNGProfile").has_value();
    auto *watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, [watcher] {
        PreferenceFile *prefs = Preferences::userPrefs();
        if (!prefs)
            return;
        watcher->stop();
        for (QWidget *widget : QApplication::topLevelWidgets())
            observed.mainWindowWhenPrefsOpened |= qobject_cast<VelmoraWindow *>(widget) && widget->isVisible();
        observed.prefsFileWhileRunning = fileContents(prefsPath());
        {
            const FileSizeLimit limit(8);
            observed.savedPastFileSizeLimit = prefs->save();
        }
        observed.filesAfterFailedSave = QDir(QFileInfo(prefsPath()).path()).entryList(QDir::Files | QDir::Hidden);
        prefs->StringValue("CameraSelection", "Sinar");
        QCoreApplication::quit();
    });
    watcher->start(0);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(whenTheApplicationIsMade)

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileTypesAreRegisteredBeforeTheApplicationObject()
    {
        QVERIFY(observed.profileTypeBeforeApp);
        const std::optional<FileType> profile = FileType::registered("DNGProfile");
        QVERIFY(profile);
        QCOMPARE(profile->Extensions, QStringLiteral(".DCP;.dcp"));
        QVERIFY(FileType::registered("zip"));
        QVERIFY(FileType::registered("special/any"));
    }

    void theMainWindowOpensOnThePreferencesWrittenAtQuit()
    {
        QVERIFY(observed.mainWindowWhenPrefsOpened);
        QVERIFY2(observed.prefsFileWhileRunning.isEmpty(), "the file is written only at quit");
        QVERIFY(fileContents(prefsPath()).contains(R"(key="cameraselection")"));
        QVERIFY(fileContents(prefsPath()).contains(R"(value="Sinar")"));
        QVERIFY2(fileContents(prefsPath()).contains(R"(key="dngvelmora_windowlocationspecified")"),
                 "quitting closed the main window, which saved its placement");
        QCOMPARE(observed.status, 0);
    }

    void aSavePastAFileSizeLimitFailsAndTheProgramGoesOn()
    {
        QVERIFY(!observed.savedPastFileSizeLimit);
        QCOMPARE(observed.filesAfterFailedSave, QStringList());
        QCOMPARE(observed.status, 0);
    }

    void moduleStateIsReleased()
    {
        QVERIFY(!Preferences::userPrefs());
        QVERIFY_THROWS_EXCEPTION(std::exception, AppFileTypes::DNGProfile());
        QVERIFY(!QCoreApplication::instance());
    }
};

int main(int argc, char **argv)
{
    TestHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    observed.status = ProgramEntry(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
