// The desktop's opener program: found on the PATH, run without waiting for
// it, handed the address in its encoded form and judged by its exit status
// when it ends at once, counted as opened when it runs on. Fake openers
// written here stand in for xdg-open.
#include <csignal>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "framework/desktop.h"
#include "framework/folderitem.h"
#include "testutil.h"

namespace {

// An executable "xdg-open" holding `script`, first on the PATH while it lives.
class FakeOpener
{
public:
    explicit FakeOpener(const QByteArray &script)
        : m_path(qgetenv("PATH"))
    {
        const QString opener = m_dir.filePath(QStringLiteral("xdg-open"));
        writeFile(opener, script);
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    ~FakeOpener() { qputenv("PATH", m_path); }
    FakeOpener(const FakeOpener &) = delete;
    FakeOpener &operator=(const FakeOpener &) = delete;

    // A file beside the opener, named for the script to use.
    QByteArray file(const char *name) const { return QFile::encodeName(m_dir.filePath(QString::fromLatin1(name))); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void answersByTheOpenersExitStatus_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << QByteArray("#!/bin/sh\nexit 0\n") << true;
        QTest::newRow("no application for it") << QByteArray("#!/bin/sh\nexit 3\n") << false;
        QTest::newRow("the action failed") << QByteArray("#!/bin/sh\nexit 4\n") << false;
        QTest::newRow("crashed") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << false;
        QTest::newRow("cannot start") << QByteArray("#!/nonexistent/interpreter\nexit 0\n") << false;
    }

    void answersByTheOpenersExitStatus()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, opened);
        const FakeOpener opener(script);
        QList<bool> answers;
        Desktop::openWithDesktop(QUrl("https://example.com/"), [&answers](bool answer) { answers << answer; });
        QTRY_COMPARE(answers, QList<bool> { opened });
    }

    // Without a desktop it knows, xdg-open runs the viewer itself and ends
    // with the viewer's status when the user closes it. Still running after
    // the grace period, it has opened the address, whatever it ends with,
    // and it runs on to its own end.
    void anOpenerStillRunningHasOpened()
    {
        QTemporaryDir dir;
        const QByteArray go = QFile::encodeName(dir.filePath(QStringLiteral("go")));
        const QString pid = dir.filePath(QStringLiteral("pid"));
        const QString ended = dir.filePath(QStringLiteral("ended"));
        const FakeOpener opener("#!/bin/sh\necho $$ > '" + QFile::encodeName(pid) + "'\n"
                                "i=0\nwhile [ ! -e '" + go + "' ] && [ $i -lt 3000 ]; do sleep 0.01; i=$((i + 1)); done\n"
                                "echo ended > '" + QFile::encodeName(ended) + "'\nexit 1\n");
        QList<bool> answers;
        Desktop::openWithDesktop(QUrl("https://example.com/"), [&answers](bool answer) { answers << answer; },
                                 std::chrono::milliseconds(200));
        QTRY_COMPARE(answers, QList<bool> { true });
        writeFile(QFile::decodeName(go), {});
        QTRY_COMPARE(fileContents(ended), QByteArray("ended\n")); // not killed: it ended by itself
        const pid_t process = fileContents(pid).trimmed().toInt();
        QTRY_VERIFY(::kill(process, 0) != 0); // reaped, so its end has been seen
        QCOMPARE(answers, QList<bool> { true });
    }

    void handsTheAddressOverEncoded_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("argument");
        QTest::newRow("file name not UTF-8")
            << FolderItem("/tmp/Profiles/caf\xe9.dcp").fileUrl() << QByteArray("file:///tmp/Profiles/caf%E9.dcp");
        QTest::newRow("file name with a space and an accent")
            << QUrl::fromLocalFile(QStringLiteral("/tmp/My Profiles/Caf\u00e9.dcp"))
            << QByteArray("file:///tmp/My%20Profiles/Caf%C3%A9.dcp");
        QTest::newRow("web address") << QUrl(QStringLiteral("https://example.com/a b?q=\u00e9&r=%26#top"))
                                     << QByteArray("https://example.com/a%20b?q=%C3%A9&r=%26#top");
    }

    void handsTheAddressOverEncoded()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, argument);
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("arguments"));
        const FakeOpener opener("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + QFile::encodeName(record) + "'\n");
        bool answered = false;
        Desktop::openWithDesktop(url, [&answered](bool) { answered = true; });
        QTRY_VERIFY(answered);
        QCOMPARE(fileContents(record), "1\n" + argument + '\n');
    }

    // The program does not wait for its opener, and an opener still running
    // when the program has quit (a viewer run in the foreground) carries on,
    // writing to its output as it likes.
    void theOpenerRunsOnAfterTheProgramQuits()
    {
        QTemporaryDir dir;
        const QByteArray go = QFile::encodeName(dir.filePath(QStringLiteral("go")));
        const QString record = dir.filePath(QStringLiteral("ran on"));
        const FakeOpener opener("#!/bin/sh\ni=0\nwhile [ ! -e '" + go + "' ] && [ $i -lt 3000 ]; do sleep 0.01; i=$((i + 1)); done\n"
                                "echo output; echo errors >&2\necho ran on > '" + QFile::encodeName(record) + "'\n");
        QProcess program;
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/openerprobe"),
                      { QStringLiteral("https://example.com/") });
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        writeFile(QFile::decodeName(go), {});
        QTRY_COMPARE(fileContents(record), QByteArray("ran on\n"));
    }
};

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
