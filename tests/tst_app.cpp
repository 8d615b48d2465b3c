#include <stdexcept>

#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "core/preferencefile.h"
#include "core/preferences.h"
#include "testhome.h"
#include "testutil.h"
#include "testmain.h"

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

    void theLoopOpensThePreferencesAndWritesThemOnceAtQuit()
    {
        TestHome home;
        const QString path = home.configHome() + "/DNGVelmora";
        const QByteArray saved = R"(<dictionary><entry key="cameraselection" value="Phase One"/></dictionary>)";
        writeFile(path, saved);

        QString readAtOpen;
        QByteArray fileWhileRunning;
        int windowsAtOpen = -1;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            PreferenceFile *prefs = Preferences::userPrefs();
            if (!prefs)
                return;
            watcher.stop();
            readAtOpen = prefs->StringValue("CameraSelection");
            windowsAtOpen = int(QApplication::topLevelWidgets().size());
            prefs->StringValue("CameraSelection", "Leaf Credo");
            fileWhileRunning = fileContents(path);
            QCoreApplication::quit();
        });
        watcher.start(0);

        QCOMPARE(App::instance()->RuntimeRun(), 0);
        QCOMPARE(readAtOpen, QStringLiteral("Phase One"));
        QCOMPARE(windowsAtOpen, 0);
        QCOMPARE(fileWhileRunning, saved);
        QVERIFY(fileContents(path).contains(R"(value="Leaf Credo")"));
        Preferences::release();
    }
};

VELMORA_TEST_MAIN(AppTest)
#include "tst_app.moc"
