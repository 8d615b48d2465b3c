// The shared file-safety helpers: the inventory names each file lost,
// overwritten, half-written or unexpected, and each fault of the matrix
// really happens to the file operations a command would make.
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QTest>

#include "dcpwriter.h"
#include "filefault.h"
#include "fileinventory.h"
#include "testhome.h"
#include "testutil.h"

namespace fs = std::filesystem;

namespace {

const QString active = QStringLiteral("active");
const QString disabled = QStringLiteral("disabled");

QByteArray profile(const QByteArray &name)
{
    // Each test tells profiles apart only by the name passed here; everything else given to
    // DcpWriter::profile stays the same.
    return DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", name, 21).data();
}

// errno of a rename that may not replace, 0 on success.
int renameError(const fs::path &from, const fs::path &to)
{
    // With RENAME_NOREPLACE the kernel refuses an existing target with EEXIST instead of replacing
    // it, so a taken name shows as an error rather than a silent overwrite.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

// errno of writing a new 64 KiB file, 0 on success.
int writeError(const fs::path &path)
{
    // O_EXCL makes the open fail if the name already exists, so the write goes into a new file
    // only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const QByteArray data(64 * 1024, 'x');
    // A short write counts as a failure. 64 KiB is enough for a full file system to answer ENOSPC.
    const bool written = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    // errno is taken before close and unlink, which could change it. The unlink lets the same path
    // be written again at 195 and 203.
    const int error = written ? 0 : errno;
    ::close(fd);
    ::unlink(path.c_str());
    return error;
}

} // namespace

class TestFileInventory : public QObject
{
    Q_OBJECT

private:
    // Each value is one change made to the folders after the first inventory. The rows store it as
    // an int.
    enum Change { Nothing, MoveAsExpected, Lose, Overwrite, CutShort, MoveUnexpectedly, LeaveTemporary,
                  LoseNotUtf8, WriteWrongProfile };

private slots:
    void reportsEachDifference_data();
    void reportsEachDifference();
    void faultHappens_data();
    void faultHappens();
};

// Each row lists the expected report lines in order. A * stands for sizes, hashes or text that
// depend on the profile bytes.
void TestFileInventory::reportsEachDifference_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("report");
    QTest::newRow("nothing changed") << int(Nothing) << QStringList();
    QTest::newRow("moved as expected") << int(MoveAsExpected) << QStringList();
    QTest::newRow("lost") << int(Lose) << QStringList { QStringLiteral("lost: active/Portrait.dcp (* bytes, sha256 *)") };
    QTest::newRow("overwritten")
        << int(Overwrite)
        << QStringList { QStringLiteral("overwritten: disabled/Landscape.dcp: * bytes, * where * bytes, * was expected") };
    QTest::newRow("half-written") << int(CutShort)
                                  << QStringList { QStringLiteral("half-written: active/Portrait.dcp: 40 of * bytes") };
    QTest::newRow("moved where it should stay")
        << int(MoveUnexpectedly)
        << QStringList { QStringLiteral("lost: active/Portrait.dcp (its bytes are at disabled/Portrait.dcp instead)"),
                         QStringLiteral("unexpected: disabled/Portrait.dcp (*)") };
    QTest::newRow("temporary file left")
        << int(LeaveTemporary)
        << QStringList { QStringLiteral(
               "unexpected: active/.Portrait.dcp.tmp (100 bytes, *), a half-written copy of active/Portrait.dcp") };
    QTest::newRow("name not UTF-8 lost") << int(LoseNotUtf8)
                                         << QStringList { QStringLiteral("lost: disabled/caf\\xe9.dcp (*)") };
    QTest::newRow("content judged wrong") << int(WriteWrongProfile)
                                          << QStringList { QStringLiteral("wrong: active/New.dcp: not New") };
}

void TestFileInventory::reportsEachDifference()
{
    QFETCH(int, change);
    QFETCH(QStringList, report);
    // Two folders hold three profiles, and one of them has a name that is not UTF-8. A snapshot is
    // taken, one change is made, and the rescan is compared with what the change was meant to
    // leave.
    const TestHome home;
    const fs::path root = QFile::encodeName(home.path()).toStdString();
    fs::create_directories(root / "active");
    fs::create_directories(root / "disabled");
    writeFile(root / "active" / "Portrait.dcp", profile("Portrait"));
    writeFile(root / "disabled" / "Landscape.dcp", profile("Landscape"));
    writeFile(root / "disabled" / "caf\xe9.dcp", profile("Cafe"));
    const FileInventory before({ { active, root / "active" }, { disabled, root / "disabled" } });
    // expected starts as a copy of the snapshot. Only the rows whose change is intended edit it,
    // so any other change must show as a difference.
    FileInventory expected = before;

    switch (change) {
    case Nothing:
        break;
    case MoveAsExpected:
        fs::rename(root / "active" / "Portrait.dcp", root / "disabled" / "Portrait.dcp");
        // Telling the expected inventory about the rename makes this row report nothing.
        expected.move(active, "Portrait.dcp", disabled, "Portrait.dcp");
        break;
    case Lose:
        fs::remove(root / "active" / "Portrait.dcp");
        break;
    case Overwrite:
        writeFile(root / "disabled" / "Landscape.dcp", profile("Other"));
        break;
    case CutShort:
        // 40 bytes, which the half-written report quotes as "40 of * bytes".
        fs::resize_file(root / "active" / "Portrait.dcp", 40);
        break;
    case MoveUnexpectedly:
        // This is the same rename as the expected move, but expected is not told, so it is
        // reported as a loss plus an unexpected file holding the same bytes.
        fs::rename(root / "active" / "Portrait.dcp", root / "disabled" / "Portrait.dcp");
        break;
    case LeaveTemporary:
        // The first 100 bytes of the Portrait profile. The report recognises them as a partial
        // copy of active/Portrait.dcp.
        writeFile(root / "active" / ".Portrait.dcp.tmp", profile("Portrait").left(100));
        break;
    case LoseNotUtf8:
        fs::remove(root / "disabled" / "caf\xe9.dcp");
        break;
    case WriteWrongProfile:
        fs::rename(root / "active" / "Portrait.dcp", root / "active" / "New.dcp");
        expected.remove(active, "Portrait.dcp");
        // The judge returns an empty string for acceptable content, and otherwise a reason that
        // follows "wrong:". Here the file still holds the Portrait bytes, so it is judged "not
        // New".
        expected.put(active, "New.dcp", [](const QByteArray &content) {
            return content == profile("New") ? QString() : QStringLiteral("not New");
        });
        break;
    }

    // retaken rescans the same folders the snapshot was taken of. differencesFrom gives one
    // difference per line.
    const QString differences = before.retaken().differencesFrom(expected);
    const QStringList lines = differences.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The counts are compared first so the loop below stays in range. On failure the whole report
    // is printed.
    QVERIFY2(lines.size() == report.size(), qPrintable(differences));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The wildcard pattern must match the whole line. * matches any text.
        const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
            report[i]));
        QVERIFY2(pattern.match(lines[i]).hasMatch(), qPrintable(lines[i]));
    }
}

// For each fault, the errno expected from a no-replace rename into the target and from writing a
// new file there. 0 means success.
void TestFileInventory::faultHappens_data()
{
    QTest::addColumn<FileFault::Kind>("kind");
    QTest::addColumn<int>("renameErrno");
    QTest::addColumn<int>("writeErrno");
    QTest::newRow("no fault") << FileFault::NoFault << 0 << 0;
    QTest::newRow("name taken") << FileFault::NameTaken << EEXIST << 0;
    QTest::newRow("read-only target") << FileFault::ReadOnlyTarget << EACCES << EACCES;
    QTest::newRow("source gone") << FileFault::SourceGone << ENOENT << 0;
    // After arming, the source holds the occupant, so the rename succeeds but moves the wrong
    // bytes (checked at 193).
    QTest::newRow("source replaced") << FileFault::SourceReplaced << 0 << 0;
    QTest::newRow("other file system") << FileFault::OtherFileSystem << EXDEV << 0;
    QTest::newRow("full file system") << FileFault::FullFileSystem << EXDEV << ENOSPC;
    QTest::newRow("250-byte name") << FileFault::LongName << 0 << 0;
    QTest::newRow("name not UTF-8") << FileFault::NotUtf8Name << 0 << 0;
}

void TestFileInventory::faultHappens()
{
    QFETCH(FileFault::Kind, kind);
    QFETCH(int, renameErrno);
    QFETCH(int, writeErrno);
    const TestHome home;
    const fs::path root = QFile::encodeName(home.path()).toStdString();
    const fs::path target = root / "target";
    // The root's device is recorded so it can be checked afterwards that the target is no longer
    // on another file system.
    struct stat parent {};
    QCOMPARE(::stat(root.c_str(), &parent), 0);
    {
        FileFault fault(kind, target);
        if (!fault.available())
            QSKIP("this fault needs root");
        // fileName gives the name the fault needs. Only LongName yields 250 bytes and only
        // NotUtf8Name yields bytes that are not UTF-8, as 188 and 189 check.
        const fs::path source = root / fault.fileName("Portrait.dcp");
        writeFile(source, profile("Portrait"));
        const std::string name = source.filename().native();
        QCOMPARE(name.size() == 250, kind == FileFault::LongName);
        // A round trip through QString changes the bytes only when they are not valid UTF-8.
        QCOMPARE(QString::fromUtf8(name).toUtf8() != QByteArray::fromStdString(name), kind == FileFault::NotUtf8Name);

        fault.arm(source);
        if (kind == FileFault::SourceReplaced)
            QVERIFY(fileContents(QFile::decodeName(source.c_str())) == FileFault::occupant());
        QCOMPARE(renameError(source, target / name), renameErrno);
        QCOMPARE(writeError(target / "new.dcp"), writeErrno);
        // The occupant is still at the taken name, so the refused rename left it untouched.
        if (kind == FileFault::NameTaken)
            QVERIFY(fileContents(QFile::decodeName((target / name).c_str())) == FileFault::occupant());
    }
    // Afterwards the target is an ordinary writable folder again.
    struct stat after {};
    QCOMPARE(::stat(target.c_str(), &after), 0);
    // A matching st_dev shows that no other file system is left mounted on the target.
    QCOMPARE(after.st_dev, parent.st_dev);
    QCOMPARE(writeError(target / "new.dcp"), 0);
}

QTEST_GUILESS_MAIN(TestFileInventory)
#include "tst_fileinventory.moc"
