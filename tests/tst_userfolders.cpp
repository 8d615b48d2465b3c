// The user's folders from the environment: XDG_DATA_HOME and XDG_CONFIG_HOME
// when they hold an absolute path, else the defaults below HOME.
#include <QFile>
#include <QTest>

#include "framework/userfolders.h"
#include "testhome.h"

class UserFoldersTest : public QObject
{
    Q_OBJECT

private slots:
    void followTheEnvironment_data()
    {
        // One value is used for both variables at once.
        QTest::addColumn<QByteArray>("value"); // of both variables; null: unset
        QTest::addColumn<bool>("homeSet");     // HOME is the test's home; else empty
        QTest::addColumn<QByteArray>("data");  // "~" stands for HOME
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("absolute: taken as given") << QByteArray("/srv/velmora") << true << QByteArray("/srv/velmora")
                                                  << QByteArray("/srv/velmora");
        QTest::newRow("relative: ignored") << QByteArray("velmora") << true << QByteArray("~/.local/share")
                                           << QByteArray("~/.config");
        // With HOME empty, the defaults are appended to an empty string, so they start at the
        // root.
        QTest::newRow("unset, HOME empty: below the root") << QByteArray() << false << QByteArray("/.local/share")
                                                           << QByteArray("/.config");
    }

    void followTheEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, homeSet);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, config);
        const TestHome testHome;
        // Either the test home's path in local 8-bit bytes or an empty value.
        const QByteArray home = homeSet ? QFile::encodeName(testHome.path()) : QByteArray();
        // An empty value sets HOME to the empty string; it does not unset it.
        qputenv("HOME", home);
        for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME" }) {
            if (value.isNull())
                qunsetenv(variable);
            else
                qputenv(variable, value);
        }

        // The expected value has "~" replaced by whatever HOME was set to. Rows with an empty HOME
        // contain no "~".
        QCOMPARE(QByteArray::fromStdString(UserFolders::applicationData().path().native()), data.replace('~', home));
        QCOMPARE(QByteArray::fromStdString(UserFolders::preferences().path().native()), config.replace('~', home));
    }
};

QTEST_GUILESS_MAIN(UserFoldersTest)
#include "tst_userfolders.moc"
