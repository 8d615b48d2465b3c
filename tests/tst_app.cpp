#include <stdexcept>

#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "core/appfiletypes.h"
#include "core/dngmanager.h"
#include "core/preferencefile.h"
#include "core/preferences.h"
#include "testhome.h"
#include "testutil.h"
#include "testmain.h"
#include "windows/menubar1.h"
#include "windows/velmorawindow.h"

class AppTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anExceptionInAHandlerIsShownAndTheProgramGoesOn()
    {
        QString shown;
        QTimer::singleShot(0, [] { throw std::runtime_error("profile folder vanished"); });
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QMessageBox *box = shownMessageBox()) {
                shown = box->text();
                box->accept();
            }
        });
        closer.start(10);
        QTRY_VERIFY(!shown.isEmpty());
        QVERIFY(shown.contains("profile folder vanished"));

        bool wentOn = false;
        QTimer::singleShot(0, [&] { wentOn = true; });
        QTRY_VERIFY(wentOn);
    }

    void theLoopOpensThePreferencesAndTheMainWindowAndQuitsThroughIt()
    {
        TestHome home;
        AppFileTypes::Initialize();
        const QString path = home.configHome() + "/DNGVelmora";
        const QByteArray saved = R"(<dictionary><entry key="cameraselection" value="Phase One"/></dictionary>)";
        writeFile(path, saved);

        QString readAtOpen;
        QByteArray fileWhileRunning;
        bool mainWindowShown = false;
        QPointer<VelmoraWindow> mainWindow;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            PreferenceFile *prefs = Preferences::userPrefs();
            if (!prefs)
                return;
            watcher.stop();
            readAtOpen = prefs->StringValue("CameraSelection");
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *window = qobject_cast<VelmoraWindow *>(widget)) {
                    mainWindowShown = window->isVisible();
                    mainWindow = window;
                }
            }
            prefs->StringValue("CameraSelection", "Leaf Credo");
            fileWhileRunning = fileContents(path);
            MenuBar1::instance()->Lookup("FileQuit")->trigger();
        });
        watcher.start(0);

        QCOMPARE(App::instance()->RuntimeRun(), 0);
        QCOMPARE(readAtOpen, QStringLiteral("Phase One"));
        QVERIFY(mainWindowShown);
        QVERIFY2(mainWindow.isNull(), "the closed main window is freed when the loop ends");
        QCOMPARE(fileWhileRunning, saved);
        const QByteArray written = fileContents(path);
        QVERIFY(written.contains(R"(value="Leaf Credo")"));
        QVERIFY2(written.contains(R"(key="dngvelmora_windowlocationspecified")"), "quitting closed the window");
        MenuBar1::release();
        DNGManager::release();
        Preferences::release();
        AppFileTypes::release();
    }
};

VELMORA_TEST_MAIN(AppTest)
#include "tst_app.moc"
