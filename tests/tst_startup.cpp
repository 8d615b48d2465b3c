// Runs the whole program from its entry, quitting it from its first event,
// then checks what start-up and shut-down did.
#include <algorithm>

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

namespace {

struct Observed
{
    bool profileTypeBeforeApp = false;
    bool prefsOpenAtFirstLook = false;
    int windowsWhenPrefsOpened = -1;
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
        const QWidgetList windows = QApplication::topLevelWidgets();
        observed.windowsWhenPrefsOpened =
            int(std::count_if(windows.begin(), windows.end(), [](const QWidget *w) { return w->isVisible(); }));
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

    void preferencesAreOpenBeforeAnyWindowAndWrittenAtQuit()
    {
        QCOMPARE(observed.windowsWhenPrefsOpened, 0);
        QVERIFY2(observed.prefsFileWhileRunning.isEmpty(), "the file is written only at quit");
        QVERIFY(fileContents(prefsPath()).contains(R"(key="cameraselection")"));
        QVERIFY(fileContents(prefsPath()).contains(R"(value="Sinar")"));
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
