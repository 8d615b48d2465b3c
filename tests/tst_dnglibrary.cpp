// The binding loads dng.dylib from the executable's own folder only and raises
// the function-not-found error for a missing library or function. A probe
// program runs from a folder without the library and from one whose library
// lacks functions, with the working folder holding a complete library.
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

class TestDNGLibrary : public QObject
{
    Q_OBJECT

private slots:
    void reportsMissingLibraryOrFunction_data();
    void reportsMissingLibraryOrFunction();
};

void TestDNGLibrary::reportsMissingLibraryOrFunction_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QByteArray>("answer");

    for (const char *function : { "CVDNGCreate", "CVDNGDelete", "CVDNGGetCameraModel",
                                  "CVDNGGetCameraProfileName",
                                  "CVDNGGetCameraProfileCalibrationIlluminant1",
                                  "CVDNGGetCameraProfileCalibrationIlluminant2",
                                  "CVDNGSetCameraProfileName", "CVDNGSaveToFile" })
        QTest::addRow("no library, %s", function)
            << QStringLiteral("nolib") << QString::fromLatin1(function)
            << QByteArray("missing ") + function + " ./dng.dylib\n";
    QTest::newRow("library with the function") << QStringLiteral("stublib")
                                                << QStringLiteral("CVDNGCreate") << QByteArray("called\n");
    QTest::newRow("library without the function")
        << QStringLiteral("stublib") << QStringLiteral("CVDNGGetCameraProfileName")
        << QByteArray("missing CVDNGGetCameraProfileName ./dng.dylib\n");
}

void TestDNGLibrary::reportsMissingLibraryOrFunction()
{
    QFETCH(QString, folder);
    QFETCH(QString, function);
    QFETCH(QByteArray, answer);
    const QString testFolder = QCoreApplication::applicationDirPath();
    QProcess probe;
    probe.setWorkingDirectory(testFolder); // holds a complete dng.dylib
    probe.start(testFolder + QStringLiteral("/../%1/dnglibraryprobe").arg(folder), { function });
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput(), answer);
}

QTEST_GUILESS_MAIN(TestDNGLibrary)
#include "tst_dnglibrary.moc"
