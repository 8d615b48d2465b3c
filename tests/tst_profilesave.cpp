// The profile library's save under hostile conditions: whatever lies at the
// target, another program's edits while it writes, the longest names, files
// that laid out again would pass the reader's limits, the file's owner, mode
// and attributes; and the texts it holds for each open profile.
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/dnglibrary.h"
#include "dcpwriter.h"
#include "framework/filedescriptor.h"
#include "hostileprofiles.h"
#include "opengate.h"
#include "profilehandle.h"
#include "testutil.h"

using namespace DNGLibrary;

namespace {

namespace fs = std::filesystem;

enum class TargetKind {
    Missing,
    RegularFile,
    LinkToFile,
    Fifo,
    DeviceNode,
    Socket,
    Folder,
    DanglingLink,
    LinkLoop,
};

// Makes `kind` at `path`; false where the machine does not allow it.
bool makeTarget(const QString &path, TargetKind kind)
{
    // Both names are taken as bytes in the file system's encoding, the form the POSIX calls below
    // expect.
    const QByteArray file = QFile::encodeName(path);
    // The file a LinkToFile link points at sits in the same folder as `path`, so the relative link
    // text "real.dcp" reaches it.
    const QByteArray beside = QFile::encodeName(QFileInfo(path).path() + QStringLiteral("/real.dcp"));
    switch (kind) {
    case TargetKind::Missing:
        return true;
    case TargetKind::RegularFile:
        writeFile(path, "not a profile");
        return true;
    case TargetKind::LinkToFile:
        writeFile(QFile::decodeName(beside), "not a profile");
        // The link text is relative, so it resolves against the link's own folder, not the
        // process's working folder.
        return ::symlink("real.dcp", file.constData()) == 0;
    case TargetKind::Fifo:
        return ::mkfifo(file.constData(), 0644) == 0;
    case TargetKind::DeviceNode:
        // The effective-user check comes first, so without root mknod is never tried and the
        // caller skips the row.
        return ::geteuid() == 0 && ::mknod(file.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case TargetKind::Socket: {
        // Only the bind matters here: binding a Unix-domain socket to the path is what leaves a
        // socket file there.
        const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // `address` was zeroed, so the copied bytes stay terminated only when they are shorter
        // than sun_path (108 bytes on Linux); a longer path returns false and the row is skipped.
        if (size_t(file.size()) >= sizeof address.sun_path)
            return false;
        std::copy(file.begin(), file.end(), address.sun_path);
        return socket.valid() && ::bind(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    case TargetKind::Folder:
        return ::mkdir(file.constData(), 0755) == 0;
    case TargetKind::DanglingLink:
        // nowhere.dcp is never created, so the link resolves to nothing.
        return ::symlink("nowhere.dcp", file.constData()) == 0;
    case TargetKind::LinkLoop:
        // The link points at itself only because the caller names the path target.dcp, so
        // resolving it loops.
        return ::symlink("target.dcp", file.constData()) == 0;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// Every item of a folder, hidden ones included, with its kind and what it
// holds: what a refused save must leave as it was.
QStringList folderState(const QString &folder)
{
    QStringList state;
    // symlink_status and is_symlink do not follow links, so a link is recorded as a link with its
    // text and not as whatever it points at.
    for (const fs::directory_entry &entry : fs::directory_iterator(QFile::encodeName(folder).toStdString())) {
        QString item = QString::fromStdString(entry.path().filename()) + ' '
            + QString::number(int(entry.symlink_status().type()));
        // Only regular files are read and hashed, so a FIFO is never opened for reading, which
        // could block; other kinds count by name and type alone.
        if (entry.is_symlink())
            item += ' ' + QString::fromStdString(fs::read_symlink(entry.path()));
        else if (entry.symlink_status().type() == fs::file_type::regular)
            item += ' ' + QCryptographicHash::hash(fileContents(QString::fromStdString(entry.path())),
                                                   QCryptographicHash::Sha1).toHex();
        state << item;
    }
    // directory_iterator gives no set order, so two snapshots compare equal only once sorted.
    state.sort();
    return state;
}

QStringList namesIn(const QString &folder)
{
    // Hidden and System make dot-named temporaries, FIFOs, sockets and broken links count as
    // entries too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// For example, oneOf(243, "n") + ".dcp" makes a name of 243 + 4 = 247 bytes.
QByteArray oneOf(int count, const QByteArray &text)
{
    return text.repeated(count);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum as row data.
Q_DECLARE_METATYPE(TargetKind)

class TestProfileSave : public QObject
{
    Q_OBJECT

private slots:
    void savesOnlyWhereAFileMayBeReplaced_data();
    void savesOnlyWhereAFileMayBeReplaced();
    void refusesWhatTheReaderWouldRefuse_data();
    void refusesWhatTheReaderWouldRefuse();
    void keepsEditsMadeWhileSaving_data();
    void keepsEditsMadeWhileSaving();
    void savesUnderTheLongestNames_data();
    void savesUnderTheLongestNames();
    void keepsTheFilesOwnerModeAndAttributes();
    void holdsShortTexts_data();
    void holdsShortTexts();
};

void TestProfileSave::savesOnlyWhereAFileMayBeReplaced_data()
{
    QTest::addColumn<TargetKind>("kind");
    QTest::addColumn<bool>("written");

    QTest::newRow("nothing there") << TargetKind::Missing << true;
    QTest::newRow("unrelated file") << TargetKind::RegularFile << true;
    QTest::newRow("symbolic link to a file") << TargetKind::LinkToFile << true;
    QTest::newRow("FIFO") << TargetKind::Fifo << false;
    QTest::newRow("device node") << TargetKind::DeviceNode << false;
    QTest::newRow("socket") << TargetKind::Socket << false;
    QTest::newRow("folder") << TargetKind::Folder << false;
    QTest::newRow("dangling symbolic link") << TargetKind::DanglingLink << false;
    QTest::newRow("symbolic link to itself") << TargetKind::LinkLoop << false;
}

// A regular file is replaced, a link written through; anything else stays.
void TestProfileSave::savesOnlyWhereAFileMayBeReplaced()
{
    QFETCH(TargetKind, kind);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.dcp"));
    QVERIFY(DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", "Source", 21).write(source));
    const ProfileHandle handle(source);
    QVERIFY(handle.get() > 0);
    CVDNGSetCameraProfileName(handle.get(), "Saved");
    const QString target = dir.filePath(QStringLiteral("target.dcp"));
    if (!makeTarget(target, kind))
        QSKIP("this machine cannot make such a file here (a device node needs root)");
    // Taken after the target exists, so a refused save must leave exactly this, with no temporary
    // file beside it.
    const QStringList before = folderState(dir.path());

    // The save's outcome is judged from the folder, not from a return value.
    CVDNGSaveToFile(handle.get(), QFile::encodeName(target));

    if (!written) {
        QCOMPARE(folderState(dir.path()), before);
        return;
    }
    // Through a link the profile lands in real.dcp while target.dcp must stay a link.
    const QString file = kind == TargetKind::LinkToFile ? dir.filePath(QStringLiteral("real.dcp")) : target;
    QCOMPARE(QFileInfo(target).isSymLink(), kind == TargetKind::LinkToFile);
    const ProfileHandle saved(file);
    QCOMPARE(CVDNGGetCameraProfileName(saved.get()), QByteArray("Saved"));
    QCOMPARE(CVDNGGetCameraModel(saved.get()), QByteArray("Velmora X1"));
    // Only a missing target adds an entry; for a link, source.dcp, real.dcp and target.dcp stay 3
    // entries, so no temporary is left.
    QCOMPARE(namesIn(dir.path()).size(), before.size() + (kind == TargetKind::Missing ? 1 : 0));
}

void TestProfileSave::refusesWhatTheReaderWouldRefuse_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("4,096 entries and no name, a name added") << HostileProfiles::withoutName(4096);
    QTest::newRow("2,048 values at one place, 82 MB written out")
        << HostileProfiles::sharedValues(2048, 40000);
    QTest::newRow("4,095 values of 1 MB at one place, 4 GB written out")
        << HostileProfiles::sharedValues(4095, 1040000);
}

// The reader takes these files; laid out again they would pass its limits
// (or exhaust memory), so the save writes nothing.
void TestProfileSave::refusesWhatTheReaderWouldRefuse()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.dcp"));
    // The save below writes back over this same path, so refusing means the original bytes
    // survive.
    writeFile(path, file);
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);

    CVDNGSetCameraProfileName(handle.get(), "Renamed");
    CVDNGSaveToFile(handle.get(), QFile::encodeName(path));

    // With QVERIFY a failure reports only the expression, not megabytes of bytes.
    QVERIFY(fileContents(path) == file);
    QCOMPARE(namesIn(dir.path()), QStringList { QStringLiteral("hostile.dcp") });
}

void TestProfileSave::keepsEditsMadeWhileSaving_data()
{
    QTest::addColumn<int>("editedAttempts"); // how many of a save's attempts meet an edit
    QTest::addColumn<bool>("saved");
    QTest::newRow("an edit during the save") << 1 << true;
    QTest::newRow("an edit during every attempt") << 1000 << false;
}

// Another program edits the file in place while the library writes: each
// time the library starts its temporary file, that is after it read the file
// and before it replaces it. The save starts over from the edited bytes; a
// file that never stops changing is left as the other program wrote it.
void TestProfileSave::keepsEditsMadeWhileSaving()
{
    QFETCH(int, editedAttempts);
    QFETCH(bool, saved);
    // Each round gets a fresh folder and profile, so one round's leftovers cannot reach the next.
    constexpr int Tries = 10;
    int kept = 0;
    for (int attempt = 1; attempt <= Tries; ++attempt) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("edited.dcp"));
        const QByteArray original = DcpWriter::profile(DcpWriter::LittleEndian, "Model 0000", "Old", 21).data();
        writeFile(path, original);
        const ProfileHandle handle(path);
        QVERIFY(handle.get() > 0);
        CVDNGSetCameraProfileName(handle.get(), "Saved");
        // Opened write-only without truncation, so each pwrite changes bytes in place and the file
        // keeps its length.
        const FileDescriptor editor(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
        QVERIFY(editor.valid());
        int edits = 0;
        QByteArray lastEdit;
        {
            // The braces end the gate's lifetime before the file is reread below.
            const OpenGate gate(dir.path(), [&](const std::string &opened) {
                // Only opens of dot-named files count as the library's temporary; once
                // editedAttempts edits are made, later attempts go untouched.
                if (!fs::path(opened).filename().native().starts_with('.') || edits == editedAttempts)
                    return;
                // "Edit " plus five digits is ten bytes, as long as "Model 0000": the first edit
                // writes "Edit 00001" over it.
                lastEdit = QByteArray("Edit ") + QByteArray::number(++edits).rightJustified(5, '0');
                [[maybe_unused]] const ssize_t written
                    = ::pwrite(editor.get(), lastEdit.constData(), size_t(lastEdit.size()),
                               original.indexOf("Model 0000"));
            });
            if (!gate.isValid())
                QSKIP("needs the right to watch file opens (root)");
            CVDNGSaveToFile(handle.get(), QFile::encodeName(path));
        }

        // At least one attempt must have met an edit, or the round tested nothing.
        QVERIFY(edits > 0);
        const ProfileHandle reread(path);
        // The newest edit survives: the save either started over from it or left the file alone.
        QCOMPARE(CVDNGGetCameraModel(reread.get()), lastEdit);
        // With one edited attempt the retry writes "Saved" beside the edited model; when every
        // attempt is edited the name stays "Old".
        QCOMPARE(CVDNGGetCameraProfileName(reread.get()),
                 QByteArray(saved ? "Saved" : "Old"));
        QCOMPARE(namesIn(dir.path()), QStringList { QStringLiteral("edited.dcp") });
        ++kept;
    }
    // A failed check returns from the function, so reaching here means kept equals Tries.
    qInfo("%d of %d saves met an edit; every edit was kept", kept, Tries);
}

void TestProfileSave::savesUnderTheLongestNames_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::newRow("247 bytes") << oneOf(243, "n") + ".dcp";
    QTest::newRow("248 bytes") << oneOf(244, "n") + ".dcp";
    QTest::newRow("255 bytes") << oneOf(251, "n") + ".dcp";
    // 125 two-byte characters plus "x.dcp" make 250 + 5 = 255 bytes.
    QTest::newRow("255 bytes of two-byte characters") << oneOf(125, "\xc3\xa9") + "x.dcp";
}

void TestProfileSave::savesUnderTheLongestNames()
{
    QFETCH(QByteArray, fileName);
    QTemporaryDir dir;
    // The path stays as bytes, so the two-byte name reaches the file system unchanged.
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + fileName;
    writeFile(QFile::decodeName(path), DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", "Old", 21).data());
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);

    CVDNGSetCameraProfileName(handle.get(), "Longest");
    CVDNGSaveToFile(handle.get(), path);

    const ProfileHandle saved(path);
    QCOMPARE(CVDNGGetCameraProfileName(saved.get()), QByteArray("Longest"));
    // One entry: the save replaced the file and left no temporary beside it.
    QCOMPARE(namesIn(dir.path()).size(), 1);
}

// Finder tags and labels live in extended attributes; an access control list
// too. The owner is kept where the process may set it (as root).
void TestProfileSave::keepsTheFilesOwnerModeAndAttributes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("owned.dcp"));
    QVERIFY(DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", "Old", 21).write(path));
    const QByteArray file = QFile::encodeName(path);
    // Two tags separated by a newline, 13 bytes in all.
    const QByteArray tags("Red\nPortraits");
    if (::setxattr(file.constData(), "user.xdg.tags", tags.constData(), size_t(tags.size()), 0) != 0)
        QSKIP("this file system keeps no extended attributes");
    QVERIFY(::chmod(file.constData(), 0640) == 0);
    // Only root may give the file away; givenAway records whether it happened, so ownership is
    // checked only then.
    const bool givenAway = ::geteuid() == 0 && ::chown(file.constData(), 1234, 2345) == 0;
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);

    CVDNGSetCameraProfileName(handle.get(), "Saved");
    CVDNGSaveToFile(handle.get(), file);

    const ProfileHandle saved(path);
    QCOMPARE(CVDNGGetCameraProfileName(saved.get()), QByteArray("Saved"));
    struct stat info {};
    QVERIFY(::stat(file.constData(), &info) == 0);
    // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    if (givenAway) {
        QCOMPARE(info.st_uid, uid_t(1234));
        QCOMPARE(info.st_gid, gid_t(2345));
    }
    // 64 bytes hold the 13-byte tags with room to spare; only the first `length` bytes are
    // compared.
    QByteArray kept(64, '\0');
    const ssize_t length = ::getxattr(file.constData(), "user.xdg.tags", kept.data(), size_t(kept.size()));
    QCOMPARE(kept.left(int(length)), tags);
}

void TestProfileSave::holdsShortTexts_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("held");

    QTest::newRow("a camera model of 1 MB") << QByteArray(1 << 20, 'M') << QByteArray(1024, 'M');
    // "x" plus 600 two-byte characters is 1,201 bytes; a cut at 1,024 would split the 512th
    // character, so the held text stops at 1,023 bytes: "x" and 511 characters.
    QTest::newRow("cut before a character that would be split")
        << "x" + oneOf(600, "\xc3\xa9") << "x" + oneOf(511, "\xc3\xa9");
    QTest::newRow("a short model") << QByteArray("Velmora X1") << QByteArray("Velmora X1");
}

// What an open profile holds is what its getters answer: 1,000 profiles of
// 1 MB camera models must not hold 1 GB.
void TestProfileSave::holdsShortTexts()
{
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, held);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.dcp"));
    QVERIFY(DcpWriter::profile(DcpWriter::BigEndian, model, "Name", 21).write(path));
    const QByteArray before = fileContents(path);
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);

    // The getter answers the shortened text the open profile holds.
    QCOMPARE(CVDNGGetCameraModel(handle.get()), held);
    CVDNGSetCameraProfileName(handle.get(), "Renamed");
    CVDNGSaveToFile(handle.get(), QFile::encodeName(path));
    const ProfileHandle saved(path);
    QCOMPARE(CVDNGGetCameraProfileName(saved.get()), QByteArray("Renamed"));
    QCOMPARE(CVDNGGetCameraModel(saved.get()), held);
    // The saved file still carries the full model and its terminating zero, not the shortened
    // copy.
    QVERIFY(fileContents(path).contains(model + '\0'));
    // The new profile name must have changed the file's bytes.
    QVERIFY(fileContents(path) != before);
}

QTEST_GUILESS_MAIN(TestProfileSave)
#include "tst_profilesave.moc"
