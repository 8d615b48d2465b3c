// Runs the whole program from its entry, quitting it from its first event,
// then checks what start-up and shut-down did. Termination signals are sent
// to further runs of the program in child processes.
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

// How this process runs the program: checked by the tests below, or as a
// child that one of them signals.
enum class Run { Checked, StuckBeforeTakingSignals, UntilSignalled } run = Run::Checked;

const char *const runArguments[] = { "", "--stuck-before-taking-signals", "--until-signalled" };

// Tells the test that signals the child that it may.
void announce()
{
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, "ready\n", 6);
}

// Queued ahead of the program's opening, the child's first event in the
// loop waits for input that never comes, as an opening would on a file that
// never answers, so the program never takes termination signals up.
void getStuckBeforeTakingSignals()
{
    QTimer::singleShot(0, [] {
        announce();
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    });
}

// Announces once the running program takes termination signals up itself.
void waitForTheSignal()
{
    auto *watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, [watcher] {
        struct sigaction current {};
        ::sigaction(SIGTERM, nullptr, &current);
        if (current.sa_handler == SIG_DFL)
            return;
        watcher->stop();
        announce();
    });
    watcher->start(0);
}

// Runs as the application object is constructed, during start-up.
void whenTheApplicationIsMade()
{
    if (run == Run::StuckBeforeTakingSignals)
        return getStuckBeforeTakingSignals();
    if (run == Run::UntilSignalled)
        return waitForTheSignal();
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

// The program run in a child process in one of the signalled ways, its
// standard input and output on pipes; killed when still running at the end.
class Child
{
public:
    explicit Child(Run how)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        char program[] = "/proc/self/exe";
        char *arguments[] = { program, const_cast<char *>(runArguments[int(how)]), nullptr };
        if (::posix_spawn(&m_pid, program, &actions, nullptr, arguments, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
    }

    ~Child()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_input);
        ::close(m_output);
    }

    // Whether the child announced itself within the time given.
    bool announced()
    {
        char line[6];
        return m_pid > 0 && readable() && ::read(m_output, line, sizeof line) == 6
            && std::memcmp(line, "ready\n", 6) == 0;
    }

    void signal(int number) { ::kill(m_pid, number); }

    // The child's wait status once it has ended; nothing when it still runs
    // after the time given.
    std::optional<int> end()
    {
        char byte;
        if (!readable() || ::read(m_output, &byte, 1) != 0)
            return std::nullopt;
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_status = status;
        return status;
    }

private:
    // Its output closes when it ends.
    bool readable() const
    {
        pollfd output { m_output, POLLIN, 0 };
        return ::poll(&output, 1, 30000) == 1;
    }

    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::optional<int> m_status;
};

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

    void aTerminationSignalEndsTheProgram_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("takenUp");
        QTest::newRow("SIGTERM before the program takes it up") << SIGTERM << false;
        QTest::newRow("SIGINT before the program takes it up") << SIGINT << false;
        QTest::newRow("SIGTERM once the program takes it up") << SIGTERM << true;
        QTest::newRow("SIGINT once the program takes it up") << SIGINT << true;
    }

    // Until the program takes the signal up, it ends the program at once, so
    // a start-up stuck ahead of that can still be ended. Once taken up, it
    // quits the usual way, which saves the preferences.
    void aTerminationSignalEndsTheProgram()
    {
        QFETCH(int, number);
        QFETCH(bool, takenUp);
        const TestHome home;
        Child child(takenUp ? Run::UntilSignalled : Run::StuckBeforeTakingSignals);
        QVERIFY(child.announced());

        child.signal(number);
        const std::optional<int> status = child.end();
        QVERIFY2(status, "the program did not end");
        if (takenUp) {
            QVERIFY(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
            QVERIFY(fileContents(home.configHome() + "/DNGVelmora").contains(R"(key="dngvelmora_windowlocationspecified")"));
        } else {
            QVERIFY(WIFSIGNALED(*status) && WTERMSIG(*status) == number);
        }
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const Run how : { Run::StuckBeforeTakingSignals, Run::UntilSignalled }) {
        if (argc == 2 && std::strcmp(argv[1], runArguments[int(how)]) == 0) {
            run = how;
            int programArguments = 1;
            return ProgramEntry(programArguments, argv);
        }
    }
    TestHome home;
    observed.status = ProgramEntry(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
