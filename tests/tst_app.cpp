/*
 * Tests the application's event loop in four cases: an exception thrown in a handler, opening and
 * quitting with the preferences and the main window, starting up with a preferences item that
 * cannot be read, and home folders whose names are not UTF-8. runUntilOpen drives each run. A
 * zero-interval timer polls until the user preferences exist, passes them and the main window to
 * the test's callback, and then quits through the File menu. makeUnreadable builds the item that
 * each data row names at the preferences path.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "app/app.h"
#include "app/modulestate.h"
#include "core/appfiletypes.h"
#include "core/preferencefile.h"
#include "core/preferences.h"
#include "dcpwriter.h"
#include "fifounblocker.h"
#include "framework/listbox.h"
#include "hostilesettings.h"
#include "modalanswers.h"
#include "testhome.h"
#include "testutil.h"
#include "testmain.h"
#include "windows/menubar1.h"
#include "windows/velmorawindow.h"

namespace {

// These are the kinds of preferences item that start-up must get past without blocking, hanging or
// crashing.
enum class UnreadableItem { Fifo, LinkLoop, Terabyte, NestedTooDeep };

bool makeUnreadable(UnreadableItem item, const char *path)
{
    switch (item) {
    case UnreadableItem::Fifo:
        // Opening a FIFO for reading blocks until a writer appears.
        return ::mkfifo(path, 0644) == 0;
    case UnreadableItem::LinkLoop:
        // A link that points to itself cannot be resolved, so opening it fails with too many
        // levels of links.
        return ::symlink(path, path) == 0;
    case UnreadableItem::Terabyte:
        writeFile(std::filesystem::path(path), HostileSettings::ofSize(1024));
        // The 1 KiB of content is extended to 2^40 bytes. Truncating up like this leaves the added
        // range as a hole, so the file is sparse.
        return ::truncate(path, off_t(1) << 40) == 0;
    case UnreadableItem::NestedTooDeep:
        writeFile(std::filesystem::path(path), HostileSettings::nested(17));
        return true;
    }
    // This is not reached for any of the four enumerators; it only gives the function a return on
    // every path.
    return false;
}

// Runs the event loop as the program does. Once the preferences and the main
// window are open, `atOpen` sees them and the application quits through its
// menu. Answers the loop's exit code; the module state is released after.
int runUntilOpen(const std::function<void(PreferenceFile &, VelmoraWindow *)> &atOpen)
{
    AppFileTypes::Initialize();
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        PreferenceFile *prefs = Preferences::userPrefs();
        // Until the preferences are loaded, the handler returns and the timer fires again.
        if (!prefs)
            return;
        // The timer is stopped first so that the callback and the quit run only once.
        watcher.stop();
        VelmoraWindow *mainWindow = nullptr;
        // When several main windows are found, the last one in the list is passed; when there is
        // none, null is passed.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<VelmoraWindow *>(widget))
                mainWindow = window;
        }
        atOpen(*prefs, mainWindow);
        // Quitting through the menu item follows the user's own path, so the loop ends by itself
        // and RuntimeRun returns.
        MenuBar1::instance()->Lookup("FileQuit")->trigger();
    });
    watcher.start(0);
    const int status = App::instance()->RuntimeRun();
    // Module state is released only after the loop has returned, so the next run starts from a
    // fresh state.
    releaseModuleState();
    return status;
}

} // namespace

Q_DECLARE_METATYPE(UnreadableItem)

class AppTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anExceptionInAHandlerIsShownAndTheProgramGoesOn()
    {
        const ModalAnswers answers;
        // The exception leaves the timer's handler. The program is expected to catch it, show it
        // as exactly one message and keep running.
        QTimer::singleShot(0, [] { throw std::runtime_error("profile folder vanished"); });
        QTRY_COMPARE(answers.seen.size(), 1);
        QVERIFY(answers.messages().value(0).contains("profile folder vanished"));

        bool wentOn = false;
        // This second timer firing shows that the loop survived the exception.
        QTimer::singleShot(0, [&] { wentOn = true; });
        QTRY_VERIFY(wentOn);
    }

    void theLoopOpensThePreferencesAndTheMainWindowAndQuitsThroughIt()
    {
        TestHome home;
        const QString path = home.configHome() + "/DNGVelmora";
        // The file stores the key in lower case, but it is read back as "CameraSelection", so the
        // lookup must ignore case.
        const QByteArray saved = R"(<dictionary><entry key="cameraselection" value="Phase One"/></dictionary>)";
        writeFile(path, saved);

        QString readAtOpen;
        QByteArray fileWhileRunning;
        bool mainWindowShown = false;
        QPointer<VelmoraWindow> mainWindow;
        const int status = runUntilOpen([&](PreferenceFile &prefs, VelmoraWindow *window) {
            readAtOpen = prefs.StringValue("CameraSelection");
            mainWindowShown = window && window->isVisible();
            mainWindow = window;
            prefs.StringValue("CameraSelection", "Leaf Credo");
            // Read while the program still runs: the changed value must not be on disk yet, as the
            // check below requires.
            fileWhileRunning = fileContents(path);
        });

        QCOMPARE(status, 0);
        QCOMPARE(readAtOpen, QStringLiteral("Phase One"));
        QVERIFY(mainWindowShown);
        QVERIFY2(mainWindow.isNull(), "the closed main window is freed when the loop ends");
        QCOMPARE(fileWhileRunning, saved);
        const QByteArray written = fileContents(path);
        QVERIFY(written.contains(R"(value="Leaf Credo")"));
        QVERIFY2(written.contains(R"(key="dngvelmora_windowlocationspecified")"), "quitting closed the window");
    }

    void aPreferencesItemThatCannotBeReadLeavesTheDefaults_data()
    {
        QTest::addColumn<UnreadableItem>("item");
        QTest::newRow("FIFO") << UnreadableItem::Fifo;
        QTest::newRow("symbolic link loop") << UnreadableItem::LinkLoop;
        QTest::newRow("a terabyte, sparse") << UnreadableItem::Terabyte;
        QTest::newRow("nested too deep") << UnreadableItem::NestedTooDeep;
    }

    // A FIFO there once held the start-up for good, before any window; a
    // file far too large or too deep held it for minutes, or ended it.
    void aPreferencesItemThatCannotBeReadLeavesTheDefaults()
    {
        QFETCH(UnreadableItem, item);
        TestHome home;
        const QString path = home.configHome() + "/DNGVelmora";
        const QByteArray bytes = QFile::encodeName(path);
        // The item sits at the preferences file's own path, so start-up has to try to read it.
        QVERIFY(makeUnreadable(item, bytes.constData()));
        struct stat before {};
        // lstat describes the item itself rather than a link target, so the comparison below can
        // show that start-up left it untouched.
        QCOMPARE(::lstat(bytes.constData(), &before), 0);

        QString readAtOpen = QStringLiteral("not read");
        bool mainWindowShown = false;
        int status = -1;
        {
            std::optional<FifoUnblocker> guard;
            // Only the FIFO row gets a FifoUnblocker. If that object ever had to release the
            // start-up, the check below fails.
            if (item == UnreadableItem::Fifo)
                guard.emplace(path);
            status = runUntilOpen([&](PreferenceFile &prefs, VelmoraWindow *window) {
                readAtOpen = prefs.StringValue("CameraSelection");
                mainWindowShown = window && window->isVisible();
            });
            QVERIFY2(!guard || !guard->released(), "the start-up blocked on the preferences file");
        }

        QCOMPARE(status, 0);
        QVERIFY(mainWindowShown);
        // An empty value means start-up used the defaults and read nothing from the item.
        QCOMPARE(readAtOpen, QString());
        struct stat after {};
        QCOMPARE(::lstat(bytes.constData(), &after), 0);
        QVERIFY2(after.st_ino == before.st_ino && after.st_mode == before.st_mode && after.st_size == before.st_size
                     && after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec,
                 "left as it was");
    }

    // Names that are not valid UTF-8 in XDG_DATA_HOME and XDG_CONFIG_HOME
    // still name those very folders.
    void theHomeFoldersFromTheEnvironmentKeepTheirBytes()
    {
        TestHome home;
        const std::string root = QFile::encodeName(home.path()).toStdString();
        // The byte \xe9 standing alone is not valid UTF-8, so these names cannot be decoded into
        // QString and encoded back unchanged.
        const std::filesystem::path data = root + "/data\xe9";
        const std::filesystem::path config = root + "/config\xe9";
        std::filesystem::create_directories(data / "Adobe/CameraRaw/CameraProfiles");
        std::filesystem::create_directories(config);
        writeFile(data / "Adobe/CameraRaw/CameraProfiles/X1.dcp",
                  DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", "Velmora X1 Standard", 17).data());
        // These values override the ones TestHome set, and TestHome's destructor restores the
        // originals.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.native()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.native()));

        QStringList listed;
        const int status = runUntilOpen([&](PreferenceFile &, VelmoraWindow *window) {
            // Column 1 of the profile list holds the profile name taken from the DCP written
            // above.
            for (int row = 0; window && row < window->ProfileList->ListCount(); ++row)
                listed.append(window->ProfileList->Cell(row, 1));
        });

        QCOMPARE(status, 0);
        QCOMPARE(listed, QStringList { "Velmora X1 Standard" });
        // Start-up must create this folder under the data home, using the raw bytes of its name.
        QVERIFY(std::filesystem::is_directory(data / "Corvane/DisabledDNGProfiles"));
        QVERIFY(fileContents(config / "DNGVelmora").contains(R"(key="cameraselection")"));
        // A name that contains the UTF-8 bytes of U+FFFD would mean that a folder was created from
        // a lossy decoding of the name.
        for (const auto &entry : std::filesystem::directory_iterator(root))
            QVERIFY2(entry.path().filename().native().find("\xef\xbf\xbd") == std::string::npos,
                     "no folder named with U+FFFD for the byte");
    }
};

VELMORA_TEST_MAIN(AppTest)
#include "tst_app.moc"
