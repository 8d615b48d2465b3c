// The profile record over the real dng.dylib: getters, icon, enabled state,
// moves and renames that never replace a file, and saving under the new name.
#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup.h"
#include "core/dng.h"
#include "core/errors.h"
#include "dcpwriter.h"
#include "ext4mount.h"
#include "filefault.h"
#include "fileinventory.h"
#include "filesizelimit.h"
#include "fulloverlay.h"
#include "opengate.h"
#include "outsidechange.h"
#include "permissionchecksforroot.h"
#include "renamewatch.h"
#include "secondfilesystem.h"
#include "testhome.h"
#include "testutil.h"
#include "tmpfsmount.h"

namespace {

// Builds a FolderItem from a path string.
FolderItem item(const QString &path)
{
    return FolderItem::fromQString(path);
}

// Encodes the path with QFile::encodeName so a non-ASCII name maps to the same bytes Qt uses for
// it.
std::filesystem::path pathOf(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

// These declarations let the enums be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(OutsideChange)
Q_DECLARE_METATYPE(DNG::SaveResult)
Q_DECLARE_METATYPE(DNG::MoveResult)
Q_DECLARE_METATYPE(DNG::ExportResult)

class TestDNG : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void answersFromLibrary();
    void iconsOfOneKindAreSeparatePictures();
    void refusedOrMissingFile_data();
    void refusedOrMissingFile();
    void nilArgumentsRaise();
    void isEnabled_data();
    void isEnabled();
    void moveToFolder_data();
    void moveToFolder();
    void moveRefusedByAFileThatTakesTheNameMeanwhile_data();
    void moveRefusedByAFileThatTakesTheNameMeanwhile();
    void moveAfterAnOutsideChange_data();
    void moveAfterAnOutsideChange();
    void renameSavesUnderNewFileName_data();
    void renameSavesUnderNewFileName();
    void renameAfterAnOutsideChange_data();
    void renameAfterAnOutsideChange();
    void renameRefusedByTheFileSystemWritesNothing_data();
    void renameRefusedByTheFileSystemWritesNothing();
    void renameWhoseOldNameIsTakenMeanwhileFollowsTheFile();
    void renameMeetingAnotherProgramsChangesTellsThem();
    void commandsAfterAFailedRename_data();
    void commandsAfterAFailedRename();
    void exportToFolder_data();
    void exportToFolder();

private:
    QString write(const QString &relative, const QByteArray &model, const QByteArray &name);
    // An ext4 file system of its own mounted on `relative` where the change
    // needs the inode number of a removed file to come back; none otherwise.
    std::optional<Ext4Mount> folderFor(OutsideChange change, const QString &relative) const;

    // init() runs before each test function and each data row, so every row gets a fresh folder;
    // replacing the pointer deletes the previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDNG::initTestCase()
{
    IgnoreFileSizeSignal();
}

void TestDNG::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

QString TestDNG::write(const QString &relative, const QByteArray &model, const QByteArray &name)
{
    // Any missing parent folders are made first, so relative paths such as
    // "Corvane/DisabledDNGProfiles/p.dcp" work from an empty folder.
    const QString path = m_dir->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    DcpWriter::profile(DcpWriter::BigEndian, model, name, 21, 17).write(path);
    return path;
}

std::optional<Ext4Mount> TestDNG::folderFor(OutsideChange change, const QString &relative) const
{
    // Only CopiedOver needs the ext4 mount; every other change runs in the plain temporary folder.
    if (change != OutsideChange::CopiedOver)
        return std::nullopt;
    // std::in_place builds the Ext4Mount inside the optional, with no copy or move of the mount
    // object.
    return std::optional<Ext4Mount>(std::in_place, pathOf(m_dir->filePath(relative)));
}

void TestDNG::answersFromLibrary()
{
    const QString path = write(QStringLiteral("Profiles/Portrait.dcp"), "Velmora X1", "Portrait");
    const DNG profile(item(path));

    // The getters read back the model and name the writer put into the file.
    QCOMPARE(profile.cameraModel(), QStringLiteral("Velmora X1"));
    QCOMPARE(profile.cameraProfileName(), QStringLiteral("Portrait"));
    QCOMPARE(profile.cameraProfileCalibrationIlluminant1(), QStringLiteral("D65"));
    QCOMPARE(profile.cameraProfileCalibrationIlluminant2(), QStringLiteral("Standard Light A"));
    QCOMPARE(profile.fileLocation(), item(path));
    QVERIFY(profile.getIcon());
    // The icon is a 16x16 picture.
    QCOMPARE(profile.getIcon()->image().size(), QSize(16, 16));
}

// The icon is looked up once per kind of file; each record still owns its
// picture, so drawing into one leaves the others as they were.
void TestDNG::iconsOfOneKindAreSeparatePictures()
{
    const DNG first(item(write(QStringLiteral("Profiles/First.dcp"), "Velmora X1", "First")));
    // The upper-case suffix still counts as the same kind of file, so both records share one
    // lookup.
    const DNG second(item(write(QStringLiteral("Profiles/Second.DCP"), "Velmora X1", "Second")));
    const PicturePtr icon = first.getIcon();
    QVERIFY(icon && second.getIcon() && icon != second.getIcon());
    QCOMPARE(icon->image(), second.getIcon()->image());

    // copy() gives `before` its own pixels, so filling the first icon cannot reach them through
    // shared data.
    const QImage before = second.getIcon()->image().copy();
    icon->image().fill(Qt::red);
    QCOMPARE(second.getIcon()->image(), before);
}

void TestDNG::refusedOrMissingFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("not a profile") << true;
    QTest::newRow("missing file") << false;
}

void TestDNG::refusedOrMissingFile()
{
    QFETCH(bool, exists);
    const QString path = m_dir->filePath(QStringLiteral("broken.dcp"));
    if (exists) {
        QFile file(path);
        // A short file that is not a whole profile: present but refused.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("MMCR but nothing more") > 0);
    }
    DNG profile(item(path));

    // Only an existing file gets an icon; a refused file still yields empty model and name strings
    // and "Unknown" for the illuminant.
    QCOMPARE(bool(profile.getIcon()), exists);
    QCOMPARE(profile.cameraModel(), QString());
    QCOMPARE(profile.cameraProfileName(), QString());
    QCOMPARE(profile.cameraProfileCalibrationIlluminant1(), QStringLiteral("Unknown"));
    // A refused file is neither written nor renamed (to ".dcp", its empty name).
    QCOMPARE(profile.cameraProfileName(QStringLiteral("Renamed")),
             exists ? DNG::SaveResult::NotAProfile : DNG::SaveResult::FileChanged);
    // Only the refused file lies in the folder, or nothing at all when it was missing: no
    // "Renamed.dcp" and no ".dcp" appears.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             exists ? QStringList { QStringLiteral("broken.dcp") } : QStringList());
    // The record stays on its path either way.
    QCOMPARE(profile.fileLocation(), item(path));
}

void TestDNG::nilArgumentsRaise()
{
    // A nil FolderItem raises NilObjectException from the constructor, from moveToFolder and from
    // exportToFolder, and the profile file is left where it was.
    QVERIFY_THROWS_EXCEPTION(NilObjectException, DNG { FolderItem() });
    DNG profile(item(write(QStringLiteral("a.dcp"), "M", "a")));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, profile.moveToFolder(FolderItem()));
    QVERIFY_THROWS_EXCEPTION(NilObjectException, profile.exportToFolder(FolderItem()));
    QVERIFY(profile.fileLocation().Exists());
}

void TestDNG::isEnabled_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("enabled");

    // Only a whole path component named DisabledDNGProfiles, in any case and anywhere in the path,
    // disables a profile; "DisabledDNGProfiles2" does not count.
    QTest::newRow("active folder") << QStringLiteral("CameraProfiles/p.dcp") << false << true;
    QTest::newRow("disabled folder") << QStringLiteral("Corvane/DisabledDNGProfiles/p.dcp") << false << false;
    QTest::newRow("any folder of that name, any case")
        << QStringLiteral("elsewhere/disableddngprofiles/p.dcp") << false << false;
    QTest::newRow("folder named like it in part")
        << QStringLiteral("DisabledDNGProfiles2/p.dcp") << false << true;
    // A deleted file reports not enabled.
    QTest::newRow("file deleted behind the record") << QStringLiteral("CameraProfiles/p.dcp") << true << false;
}

void TestDNG::isEnabled()
{
    QFETCH(QString, relative);
    QFETCH(bool, deleted);
    QFETCH(bool, enabled);
    const QString path = write(relative, "Velmora X1", "p");
    const DNG profile(item(path));
    if (deleted)
        QVERIFY(QFile::remove(path));

    QCOMPARE(profile.isEnabled(), enabled);
    // The model is still answered after the file is removed, so the getter does not need the file
    // at the time of the call.
    QCOMPARE(profile.cameraModel(), QStringLiteral("Velmora X1"));
}

void TestDNG::moveToFolder_data()
{
    QTest::addColumn<QString>("target"); // folder, relative to the temporary folder
    QTest::addColumn<bool>("made");      // the folder is there
    // "taken" puts a different profile at the target name beforehand.
    QTest::addColumn<bool>("taken");     // a different file of the same name lies there
    QTest::addColumn<DNG::MoveResult>("result");

    const DNG::MoveResult refused = DNG::MoveResult::Refused;
    QTest::newRow("into an empty folder") << QStringLiteral("Disabled") << true << false << DNG::MoveResult::Moved;
    QTest::newRow("name taken in the target") << QStringLiteral("Disabled") << true << true << refused;
    QTest::newRow("into its own folder") << QStringLiteral("Active") << true << false << refused;
    QTest::newRow("into a folder that is missing") << QStringLiteral("Disabled") << false << false << refused;
}

void TestDNG::moveToFolder()
{
    QFETCH(QString, target);
    QFETCH(bool, made);
    QFETCH(bool, taken);
    QFETCH(DNG::MoveResult, result);
    const bool moves = result == DNG::MoveResult::Moved;
    const QString source = write(QStringLiteral("Active/p.dcp"), "Velmora X1", "Mine");
    const QByteArray sourceBytes = fileContents(source);
    const QString folder = m_dir->filePath(target);
    if (made)
        QDir().mkpath(folder);
    if (taken)
        write(target + QStringLiteral("/p.dcp"), "Other camera", "Theirs");
    // The target's bytes are read before the move so a refused move can be checked to have left
    // them untouched.
    const QByteArray targetBytes = fileContents(folder + QStringLiteral("/p.dcp"));
    DNG profile(item(source));

    QCOMPARE(profile.moveToFolder(item(folder)), result);
    const QString expected = moves ? folder + QStringLiteral("/p.dcp") : source;
    // After a move the record follows the file; after a refusal it keeps the source.
    QCOMPARE(profile.fileLocation(), item(expected));
    QCOMPARE(fileContents(expected), sourceBytes);
    // The source is gone only after a real move, so a move never leaves two copies.
    QCOMPARE(QFile::exists(source), !moves);
    if (taken)
        QCOMPARE(fileContents(folder + QStringLiteral("/p.dcp")), targetBytes);
    QCOMPARE(profile.cameraProfileName(), QStringLiteral("Mine"));
    // "Disabled" is not the disabling folder name, so the profile stays enabled.
    QCOMPARE(profile.isEnabled(), true);
    QVERIFY(!profile.fileChanged());
}

void TestDNG::moveRefusedByAFileThatTakesTheNameMeanwhile_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the file stays as it was") << false;
    QTest::newRow("another profile put in the file's place meanwhile") << true;
}

// A file takes the name at the target after the record looked and before its
// move across file systems, which opens the file to copy it: the move is
// refused, and the record stays on its own file. Where another program put a
// profile in the file's place meanwhile, the record still tells that it is
// not its file, and refuses it.
void TestDNG::moveRefusedByAFileThatTakesTheNameMeanwhile()
{
    QFETCH(bool, replaced);
    // A target on another file system makes the move a copy, which opens the source and so
    // triggers the gate.
    const SecondFileSystem other(m_dir->path());
    if (!other.isValid())
        QSKIP("no second file system to move to");
    // Each of the five attempts uses its own "Active n" and "Disabled n" folders, so no attempt
    // meets what an earlier one left.
    constexpr int Tries = 5;
    for (int attempt = 1; attempt <= Tries; ++attempt) {
        const QString active = QStringLiteral("Active %1").arg(attempt);
        const QString source = write(active + QStringLiteral("/p.dcp"), "Velmora X1", "Mine");
        const QByteArray sourceBytes = fileContents(source);
        const QString folder = other.path() + QStringLiteral("/Disabled %1").arg(attempt);
        QVERIFY(QDir().mkpath(folder));
        const QString theirs = folder + QStringLiteral("/p.dcp");
        // Written outside the gated folder: an open inside it would wait on itself.
        const QString replacement = write(QStringLiteral("replacement %1.dcp").arg(attempt), "Velmora X1", "Replacing");
        const QByteArray replacementBytes = fileContents(replacement);
        DNG profile(item(source));
        bool arrived = false;
        // The gate calls back on opens inside the active folder; std::exchange lets only the first
        // call act, writing a different profile at the target and, in the replaced row, renaming a
        // replacement over the source.
        const OpenGate gate(m_dir->filePath(active), [&](const std::string &) {
            if (std::exchange(arrived, true))
                return;
            DcpWriter::profile(DcpWriter::BigEndian, "Other camera", "Theirs", 21).write(theirs);
            if (replaced)
                std::filesystem::rename(pathOf(replacement), pathOf(source));
        });
        if (!gate.isValid())
            QSKIP("needs the right to watch file opens (root)");

        QCOMPARE(profile.moveToFolder(item(folder)), DNG::MoveResult::Refused);

        QVERIFY(arrived);
        QCOMPARE(profile.fileLocation(), item(source));
        // The source keeps its bytes, or the replacement's where one was put in its place.
        QCOMPARE(fileContents(source), replaced ? replacementBytes : sourceBytes);
        QCOMPARE(DNG(item(theirs)).cameraProfileName(), QStringLiteral("Theirs"));
        // Only the replaced row leaves the record knowing its file changed.
        QCOMPARE(profile.fileChanged(), replaced);
        if (replaced) {
            // Once the record knows its file changed, both a later move and a rename are refused
            // with FileChanged and the replacement's bytes stay untouched.
            QCOMPARE(profile.moveToFolder(item(m_dir->filePath(QStringLiteral("Disabled")))),
                     DNG::MoveResult::FileChanged);
            QCOMPARE(profile.cameraProfileName(QStringLiteral("Renamed")), DNG::SaveResult::FileChanged);
            QCOMPARE(fileContents(source), replacementBytes);
        } else {
            QCOMPARE(profile.cameraProfileName(), QStringLiteral("Mine"));
        }
    }
    // The message is reached only after every attempt passed its checks, so it can report all of
    // them.
    qInfo("%d of %d moves met a file taking the name at the target; each was refused", Tries, Tries);
}

void TestDNG::moveAfterAnOutsideChange_data()
{
    QTest::addColumn<OutsideChange>("change");
    QTest::addColumn<DNG::MoveResult>("result");
    const DNG::MoveResult changed = DNG::MoveResult::FileChanged;
    QTest::newRow("touched") << OutsideChange::Touched << changed;
    QTest::newRow("rewritten by another writer") << OutsideChange::RewrittenInPlace << changed;
    QTest::newRow("removed and another profile copied to its name, same inode number")
        << OutsideChange::InodeReused << changed;
    QTest::newRow("the same, of the same size, modified 1 ns later") << OutsideChange::InodeReusedSameSize << changed;
    // Each field of what tells the file: only it differs.
    QTest::newRow("size: rewritten to another size, its times put back") << OutsideChange::RewrittenTimesKept
                                                                          << changed;
    QTest::newRow("modification second: of the same size, modified 1 s later")
        << OutsideChange::InodeReusedSameSizeSecond << changed;
    QTest::newRow("inode: a twin of its size and times renamed over it") << OutsideChange::ReplacedByTwin << changed;
    QTest::newRow("change time: another profile of its size written into it, its modification time put back")
        << OutsideChange::RewrittenSameSizeTimesKept << changed;
    QTest::newRow("removed, and a profile of its size copied over keeping its times, same inode (ext4)")
        << OutsideChange::CopiedOver << changed;
    QTest::newRow("replaced by another profile") << OutsideChange::Replaced << changed;
    QTest::newRow("replaced by a file that is no profile") << OutsideChange::ReplacedByNoProfile << changed;
    QTest::newRow("made read-only") << OutsideChange::ModeChanged << changed;
    QTest::newRow("an extended attribute set") << OutsideChange::AttributeSet << changed;
    QTest::newRow("deleted") << OutsideChange::Deleted << DNG::MoveResult::Refused;
    QTest::newRow("only read") << OutsideChange::Read << DNG::MoveResult::Moved;
}

// The record moves only its own file as it last read it: a file put in its
// place or changed in it stays where it lies, and the record keeps telling
// that it is not its file. A file that is gone is not changed: nothing to
// tell. Reading the file leaves it the profile's own.
void TestDNG::moveAfterAnOutsideChange()
{
    QFETCH(OutsideChange, change);
    QFETCH(DNG::MoveResult, result);
    // Only CopiedOver gets its own ext4 mount; without root, a loop device and mkfs.ext4 that row
    // is skipped.
    const std::optional<Ext4Mount> ext4 = folderFor(change, QStringLiteral("Active"));
    if (ext4 && !ext4->mounted())
        QSKIP("an ext4 file system of its own needs root, a loop device and mkfs.ext4");
    const QString source = write(QStringLiteral("Active/p.dcp"), "Velmora X1", "Mine");
    const QString folder = m_dir->filePath(QStringLiteral("Disabled"));
    QVERIFY(QDir().mkpath(folder));
    DNG profile(item(source));
    // The record starts out knowing its file unchanged.
    QVERIFY(!profile.fileChanged());
    QVERIFY(changeBehindTheProgram(source, change));
    const QByteArray changed = fileContents(source);
    const bool fileChanged = result == DNG::MoveResult::FileChanged;
    // fileChanged already reports the change before any move is tried; a deleted or merely read
    // file does not count as changed.
    QCOMPARE(profile.fileChanged(), fileChanged);

    QCOMPARE(profile.moveToFolder(item(folder)), result);

    const QString moved = folder + QStringLiteral("/p.dcp");
    const bool moves = result == DNG::MoveResult::Moved;
    // The file arrives in Disabled only when moved; otherwise the changed file stays at the source
    // with the bytes it had after the change.
    QCOMPARE(QFile::exists(moved), moves);
    QCOMPARE(profile.fileLocation(), item(moves ? moved : source));
    QCOMPARE(fileContents(moves ? moved : source), changed);
    QCOMPARE(profile.fileChanged(), fileChanged);
}

void TestDNG::renameSavesUnderNewFileName_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("otherFile"); // a file beside the profile, or none
    QTest::addColumn<DNG::SaveResult>("result");
    QTest::addColumn<QString>("fileAfter");
    QTest::addColumn<QString>("nameAfter"); // in the file and in the record

    const DNG::SaveResult saved = DNG::SaveResult::Saved;
    // Each row gives the name to set, an optional file beside the profile, the result, and the
    // file name and profile name expected afterwards.
    QTest::newRow("free name") << QStringLiteral("b") << QString() << saved << QStringLiteral("b.dcp")
                               << QStringLiteral("b");
    QTest::newRow("UTF-8 name with blanks") << QStringLiteral("Größe – ü") << QString() << saved
                                            << QStringLiteral("Größe – ü.dcp") << QStringLiteral("Größe – ü");
    // 82 three-byte UTF-8 characters make 246 bytes, plus 4 for ".dcp" gives 250.
    QTest::newRow("82 CJK characters, 250 bytes with the suffix")
        << QString(82, QChar(0x6F22)) << QString() << saved
        << QString(82, QChar(0x6F22)) + QStringLiteral(".dcp") << QString(82, QChar(0x6F22));
    // 251 + 4 = 255 bytes is saved; 252 + 4 = 256 below is refused with NameTooLong.
    QTest::newRow("255 bytes with the suffix") << QString(251, QLatin1Char('n')) << QString() << saved
                                               << QString(251, QLatin1Char('n')) + QStringLiteral(".dcp")
                                               << QString(251, QLatin1Char('n'));
    QTest::newRow("256 bytes with the suffix")
        << QString(252, QLatin1Char('n')) << QString() << DNG::SaveResult::NameTooLong
        << QStringLiteral("a.dcp") << QStringLiteral("Old");
    // 126 two-byte characters make 252 bytes, plus 4 gives 256, so the limit counts bytes, not
    // characters.
    QTest::newRow("256 bytes of two-byte characters with the suffix")
        << QString(126, QChar(0xE9)) << QString() << DNG::SaveResult::NameTooLong
        << QStringLiteral("a.dcp") << QStringLiteral("Old");
    // Renaming to its own name counts as NameTaken and leaves "Old".
    QTest::newRow("its own file's name") << QStringLiteral("a") << QString() << DNG::SaveResult::NameTaken
                                         << QStringLiteral("a.dcp") << QStringLiteral("Old");
    QTest::newRow("another file's name") << QStringLiteral("b") << QStringLiteral("b.dcp")
                                         << DNG::SaveResult::NameTaken << QStringLiteral("a.dcp")
                                         << QStringLiteral("Old");
}

// A name that does not reach the file is not held either: the record answers
// the name its file holds.
void TestDNG::renameSavesUnderNewFileName()
{
    QFETCH(QString, newName);
    QFETCH(QString, otherFile);
    QFETCH(DNG::SaveResult, result);
    QFETCH(QString, fileAfter);
    QFETCH(QString, nameAfter);
    const QString source = write(QStringLiteral("a.dcp"), "Velmora X1", "Old");
    const QString other = otherFile.isEmpty() ? QString() : write(otherFile, "Other camera", "Other");
    const QByteArray otherBytes = fileContents(other);
    DNG profile(item(source));

    QCOMPARE(profile.cameraProfileName(newName), result);

    QCOMPARE(profile.cameraProfileName(), nameAfter);
    QCOMPARE(profile.fileLocation(), item(m_dir->filePath(fileAfter)));
    // No stray file is left beside the profile: the folder holds one file, or two with the other
    // file.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), other.isEmpty() ? 1 : 2);
    if (!other.isEmpty())
        QCOMPARE(fileContents(other), otherBytes);
    // A fresh record on the file afterwards reads the same name and model.
    const DNG reread(item(m_dir->filePath(fileAfter)));
    QCOMPARE(reread.cameraProfileName(), nameAfter);
    QCOMPARE(reread.cameraModel(), QStringLiteral("Velmora X1"));
    // The name is stored as UTF-8 ending in a NUL byte.
    QVERIFY(fileContents(m_dir->filePath(fileAfter)).contains(nameAfter.toUtf8() + '\0'));
    // The record knows the file its own save wrote.
    QVERIFY(!profile.fileChanged());
}

void TestDNG::renameAfterAnOutsideChange_data()
{
    QTest::addColumn<OutsideChange>("change");
    QTest::newRow("touched") << OutsideChange::Touched;
    QTest::newRow("rewritten by another writer") << OutsideChange::RewrittenInPlace;
    QTest::newRow("removed and another profile copied to its name, same inode number") << OutsideChange::InodeReused;
    QTest::newRow("the same, of the same size, modified 1 ns later") << OutsideChange::InodeReusedSameSize;
    QTest::newRow("size: rewritten to another size, its times put back") << OutsideChange::RewrittenTimesKept;
    QTest::newRow("modification second: of the same size, modified 1 s later")
        << OutsideChange::InodeReusedSameSizeSecond;
    QTest::newRow("inode: a twin of its size and times renamed over it") << OutsideChange::ReplacedByTwin;
    QTest::newRow("change time: another profile of its size written into it, its modification time put back")
        << OutsideChange::RewrittenSameSizeTimesKept;
    QTest::newRow("removed, and a profile of its size copied over keeping its times, same inode (ext4)")
        << OutsideChange::CopiedOver;
    QTest::newRow("replaced by another writer") << OutsideChange::Replaced;
    QTest::newRow("replaced by a file that is no profile") << OutsideChange::ReplacedByNoProfile;
    QTest::newRow("made read-only") << OutsideChange::ModeChanged;
    QTest::newRow("an extended attribute set") << OutsideChange::AttributeSet;
    QTest::newRow("deleted") << OutsideChange::Deleted;
}

// The file at the record's path is no longer the profile it read: it is
// neither renamed, not even for a moment, nor written, and a deleted file is
// not made again.
void TestDNG::renameAfterAnOutsideChange()
{
    QFETCH(OutsideChange, change);
    const std::optional<Ext4Mount> ext4 = folderFor(change, QStringLiteral("Profiles"));
    if (ext4 && !ext4->mounted())
        QSKIP("an ext4 file system of its own needs root, a loop device and mkfs.ext4");
    const QString profiles = m_dir->filePath(QStringLiteral("Profiles"));
    const QString source = write(QStringLiteral("Profiles/a.dcp"), "Velmora X1", "a");
    DNG profile(item(source));
    QVERIFY(changeBehindTheProgram(source, change));
    const QByteArray changed = fileContents(source);
    // The watch starts after the outside change, so it records only renames made during the
    // record's call; joined, they must be empty.
    const RenameWatch watch(profiles);
    QVERIFY(watch.isValid());

    QCOMPARE(profile.cameraProfileName(QStringLiteral("b")), DNG::SaveResult::FileChanged);

    QCOMPARE(watch.renames().join(QStringLiteral(", ")), QString());
    // A deleted file is not made again; otherwise only a.dcp remains, holding the changed bytes.
    QCOMPARE(QDir(profiles).entryList(QDir::Files | QDir::Hidden),
             change == OutsideChange::Deleted ? QStringList() : QStringList { QStringLiteral("a.dcp") });
    QCOMPARE(fileContents(source), changed);
    QCOMPARE(profile.fileLocation(), item(source));
    QCOMPARE(profile.cameraProfileName(), QStringLiteral("a"));
}

void TestDNG::renameRefusedByTheFileSystemWritesNothing_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<DNG::SaveResult>("result");
    QTest::newRow("read-only folder refuses the rename") << "read-only folder" << DNG::SaveResult::NotWritten;
    QTest::newRow("file size limit refuses the write") << "file size limit" << DNG::SaveResult::NotWritten;
    QTest::newRow("full disk refuses the write") << "full disk" << DNG::SaveResult::DiskFull;
    QTest::newRow("full disk refuses the rename") << "full disk at the rename" << DNG::SaveResult::DiskFull;
}

// Whole or nothing: a rename the folder refuses writes nothing, and a write
// that fails after the rename gives the file its old name back. The result
// tells a full disk from a folder that refuses writes, at the rename as at the
// write.
void TestDNG::renameRefusedByTheFileSystemWritesNothing()
{
    QFETCH(QString, refusal);
    QFETCH(DNG::SaveResult, result);
    const QString profiles = m_dir->filePath(QStringLiteral("Profiles"));
    // The fault is built for every row but armed only in the "full disk" branch, and its
    // availability matters only there.
    FileFault full(FileFault::FullFileSystem, pathOf(profiles));
    if (refusal == "full disk" && !full.available())
        QSKIP("a full file system needs root");
    const QString source = write(QStringLiteral("Profiles/a.dcp"), "Velmora X1", "Old");
    const QByteArray before = fileContents(source);
    std::optional<FullOverlay> overlay;
    if (refusal == "full disk at the rename") {
        // The overlay makes the folder full at the rename itself rather than at the write.
        overlay.emplace(pathOf(profiles));
        if (!overlay->available())
            QSKIP("an overlay mount needs root");
    }
    DNG profile(item(source));
    const QByteArray folder = QFile::encodeName(profiles);

    DNG::SaveResult saved = DNG::SaveResult::Saved;
    if (refusal == "read-only folder") {
        // Skipped when this process can write into a read-only folder anyway, since the refusal
        // would then never happen.
        const PermissionChecksForRoot checks;
        if (!checks.active())
            QSKIP("this process writes into read-only folders");
        // 0555 lets the folder be read but not changed, so the rename is refused.
        QVERIFY(::chmod(folder.constData(), 0555) == 0);
        saved = profile.cameraProfileName(QStringLiteral("New"));
    } else if (refusal == "file size limit") {
        // A limit of half the file's size makes the rewrite fail after the rename has happened; it
        // ends at the end of the branch.
        const FileSizeLimit limit(rlim_t(before.size() / 2));
        saved = profile.cameraProfileName(QStringLiteral("New"));
    } else if (overlay) {
        saved = profile.cameraProfileName(QStringLiteral("New"));
    } else {
        full.arm(pathOf(source));
        saved = profile.cameraProfileName(QStringLiteral("New"));
    }
    // Write permission is restored before the checks so a failed comparison cannot leave a folder
    // the temporary directory cannot remove.
    QVERIFY(::chmod(folder.constData(), 0755) == 0);

    QCOMPARE(saved, result);
    // Whatever the refusal, only a.dcp remains, with its old bytes, and the record keeps its path
    // and the name "Old".
    QCOMPARE(QDir(profiles).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("a.dcp") });
    QVERIFY(fileContents(source) == before);
    QCOMPARE(profile.fileLocation(), item(source));
    QCOMPARE(profile.cameraProfileName(), QStringLiteral("Old"));
}

// The write fails after the rename, and another item takes the old name
// before the file can have it back: the record follows the file to the new
// name, and answers the name the file still holds.
void TestDNG::renameWhoseOldNameIsTakenMeanwhileFollowsTheFile()
{
    const QString source = write(QStringLiteral("Profiles/a.dcp"), "Velmora X1", "Old");
    const QByteArray before = fileContents(source);
    DNG profile(item(source));
    bool taken = false;
    // A folder takes the name: making a file would open it inside the gate.
    const OpenGate gate(m_dir->filePath(QStringLiteral("Profiles")), [&](const std::string &) {
        // Only the first open makes the folder at the old path, so the file cannot have its old
        // name back.
        if (!std::exchange(taken, true))
            QDir().mkdir(source);
    });
    if (!gate.isValid())
        QSKIP("needs the right to watch file opens (root)");

    DNG::SaveResult saved = DNG::SaveResult::Saved;
    {
        const FileSizeLimit limit(rlim_t(before.size() / 2));
        saved = profile.cameraProfileName(QStringLiteral("New"));
    }

    QVERIFY(taken);
    // NameNotWritten: the file now lies under the new name with its old bytes, and the record
    // follows it there while still answering "Old".
    QCOMPARE(saved, DNG::SaveResult::NameNotWritten);
    const QString renamed = m_dir->filePath(QStringLiteral("Profiles/New.dcp"));
    QCOMPARE(fileContents(renamed), before);
    QVERIFY(QFileInfo(source).isDir());
    QCOMPARE(profile.fileLocation(), item(renamed));
    QCOMPARE(profile.cameraProfileName(), QStringLiteral("Old"));
    QVERIFY(!profile.fileChanged());
}

// Another program adds to the file each time the library opens it to write
// the new name: the library gives up, the file takes its old name back, and
// the record, which renamed it twice, still tells that it changed.
void TestDNG::renameMeetingAnotherProgramsChangesTellsThem()
{
    const QString source = write(QStringLiteral("Profiles/a.dcp"), "Velmora X1", "Old");
    const QByteArray before = fileContents(source);
    DNG profile(item(source));
    // Compared by path, since the callback may not open the file.
    const std::string renamed = pathOf(m_dir->filePath(QStringLiteral("Profiles/New.dcp")));
    off_t added = 0;
    // By path: opening the file would wait on the gate.
    const OpenGate gate(m_dir->filePath(QStringLiteral("Profiles")), [&](const std::string &path) {
        // Each open of New.dcp grows the file by one more NUL byte than the previous one; `added`
        // counts the opens, and qFatal stops the run if truncate fails.
        if (path == renamed && ::truncate(path.c_str(), before.size() + ++added) != 0)
            qFatal("the file could not be changed");
    });
    if (!gate.isValid())
        QSKIP("needs the right to watch file opens (root)");

    QCOMPARE(profile.cameraProfileName(QStringLiteral("New")), DNG::SaveResult::FileChanged);

    // More than one growth shows the library opened the file again before giving up.
    QVERIFY(added > 1);
    QCOMPARE(profile.fileLocation(), item(source));
    // The file is back under its old name holding the old bytes followed by `added` NUL bytes.
    QCOMPARE(fileContents(source), before + QByteArray(added, '\0'));
    QVERIFY(profile.fileChanged());
}

void TestDNG::commandsAfterAFailedRename_data()
{
    QTest::addColumn<QByteArray>("fileSystem");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<DNG::SaveResult>("result");
    QTest::addColumn<QString>("command");
    // Four commands over three refusals make twelve rows.
    for (const char *command : { "export", "move", "rename", "trash" }) {
        QTest::addRow("tmpfs, file size limit; %s", command)
            << QByteArray("tmpfs") << "file size limit" << DNG::SaveResult::NotWritten << command;
        QTest::addRow("tmpfs, full disk; %s", command)
            << QByteArray("tmpfs") << "full disk" << DNG::SaveResult::DiskFull << command;
        QTest::addRow("ramfs, no birth times, file size limit; %s", command)
            << QByteArray("ramfs") << "file size limit" << DNG::SaveResult::NotWritten << command;
    }
}

// A write that fails after the rename gives the file its old name back: the
// record's own two renames moved the file's status-change time, past the
// clock tick of its last change, and yet it is still the profile's file, on
// which every command works.
void TestDNG::commandsAfterAFailedRename()
{
    QFETCH(QByteArray, fileSystem);
    QFETCH(QString, refusal);
    QFETCH(DNG::SaveResult, result);
    QFETCH(QString, command);
    const TestHome home;
    const QString profiles = m_dir->filePath(QStringLiteral("Profiles"));
    // A 1 << 20 = 1048576-byte mount of the row's file system type.
    const TmpfsMount mount(pathOf(profiles), 1 << 20, fileSystem.constData());
    if (!mount.mounted())
        QSKIP("a file system of its own needs root");
    const QString source = write(QStringLiteral("Profiles/a.dcp"), "Velmora X1", "Old");
    const QByteArray before = fileContents(source);
    DNG profile(item(source));
    // Waiting here comes before the failed rename, so the status-change time moves past the tick
    // of the last change.
    QVERIFY(waitPastTheChangeTick(pathOf(source)));

    DNG::SaveResult saved = DNG::SaveResult::Saved;
    if (refusal == "full disk") {
        // The file system is filled only for the rename call and emptied right after, so the
        // follow-up command has room.
        QVERIFY(mount.fill());
        saved = profile.cameraProfileName(QStringLiteral("New"));
        mount.unfill();
    } else {
        const FileSizeLimit limit(rlim_t(before.size() / 2));
        saved = profile.cameraProfileName(QStringLiteral("New"));
    }
    QCOMPARE(saved, result);
    QCOMPARE(profile.fileLocation(), item(source));
    QCOMPARE(fileContents(source), before);

    // Despite the changed status-change time the record still takes the file as its own; each
    // command below must then succeed on it.
    QVERIFY(!profile.fileChanged());
    if (command == "export") {
        const QString exported = m_dir->filePath(QStringLiteral("Export"));
        QVERIFY(QDir().mkpath(exported));
        QCOMPARE(profile.exportToFolder(item(exported)), DNG::ExportResult::Exported);
        QCOMPARE(fileContents(exported + QStringLiteral("/a.dcp")), before);
    } else if (command == "move") {
        const QString disabled = profiles + QStringLiteral("/Disabled");
        QVERIFY(QDir().mkpath(disabled));
        QCOMPARE(profile.moveToFolder(item(disabled)), DNG::MoveResult::Moved);
        QCOMPARE(fileContents(disabled + QStringLiteral("/a.dcp")), before);
    } else if (command == "rename") {
        QCOMPARE(profile.cameraProfileName(QStringLiteral("New")), DNG::SaveResult::Saved);
        QVERIFY(QFile::exists(profiles + QStringLiteral("/New.dcp")));
    } else {
        // The trash command moves the file away from its folder.
        QCOMPARE(profile.moveToTrash(), DNG::MoveResult::Moved);
        QVERIFY(!QFile::exists(source));
    }
}

void TestDNG::exportToFolder_data()
{
    QTest::addColumn<FileFault::Kind>("kind");
    QTest::addColumn<DNG::ExportResult>("result");
    // The errno column is checked only for Refused rows.
    QTest::addColumn<int>("error"); // errno after a refusal

    const DNG::ExportResult refused = DNG::ExportResult::Refused;
    const DNG::ExportResult changed = DNG::ExportResult::FileChanged;
    QTest::newRow("no fault") << FileFault::NoFault << DNG::ExportResult::Exported << 0;
    QTest::newRow("name taken") << FileFault::NameTaken << DNG::ExportResult::NameTaken << 0;
    QTest::newRow("other file system") << FileFault::OtherFileSystem << DNG::ExportResult::Exported << 0;
    QTest::newRow("read-only target") << FileFault::ReadOnlyTarget << refused << EACCES;
    QTest::newRow("source gone") << FileFault::SourceGone << refused << ENOENT;
    QTest::newRow("full file system") << FileFault::FullFileSystem << refused << ENOSPC;
    QTest::newRow("another profile put in the source's place") << FileFault::SourceReplaced << changed << 0;
    QTest::newRow("source rewritten in place") << FileFault::SourceRewritten << changed << 0;
    QTest::newRow("source removed, and a profile of its size copied over keeping its times (ext4)")
        << FileFault::SourceCopiedOver << changed << 0;
}

// The copy arrives whole or not at all, and never over an item at the
// target; a file that is not the profile the record read is not copied. The
// record stays on its file.
void TestDNG::exportToFolder()
{
    QFETCH(FileFault::Kind, kind);
    QFETCH(DNG::ExportResult, result);
    QFETCH(int, error);
    const QString target = m_dir->filePath(QStringLiteral("b"));
    const QString active = m_dir->filePath(QStringLiteral("a"));
    // The fault is set up around the target folder "b" and the source folder "a"; some kinds need
    // root, and those rows are skipped without it.
    FileFault fault(kind, pathOf(target), pathOf(active));
    if (!fault.available())
        QSKIP("this fault needs root");
    const QString source = write(QStringLiteral("a/p.dcp"), "Velmora X1", "Mine");
    const QByteArray sourceBytes = fileContents(source);
    const DNG profile(item(source));
    // The inventory is taken before the fault is armed; `expected` is retaken after arming, so it
    // holds what arming changed, plus p.dcp with the source's bytes when the export should
    // succeed.
    const FileInventory before({ { QStringLiteral("source"), pathOf(active) },
                                 { QStringLiteral("target"), pathOf(target) } });
    fault.arm(pathOf(source));
    FileInventory expected = before.retaken();
    if (result == DNG::ExportResult::Exported)
        expected.put(QStringLiteral("target"), "p.dcp", sourceBytes);

    // errno is cleared first so a stale value cannot match the expected refusal.
    errno = 0;
    QCOMPARE(profile.exportToFolder(item(target)), result);
    if (result == DNG::ExportResult::Refused)
        QCOMPARE(errno, error);

    // The fault is lifted before the inventory is retaken so it cannot distort the comparison; any
    // difference means something beyond the expected copy changed.
    fault.lift();
    const QString differences = before.retaken().differencesFrom(expected);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    // Whatever the result, the record stays on its source file.
    QCOMPARE(profile.fileLocation(), item(source));
}

QTEST_MAIN(TestDNG)
#include "tst_dng.moc"
