// The profile library dng.dylib, loaded through the program's binding: reading
// both byte orders, refusing malformed files, saving exactly and atomically.
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/startup.h"
#include "core/dnglibrary.h"
#include "dcpwriter.h"
#include "filefault.h"
#include "filesizelimit.h"
#include "hostileprofiles.h"
#include "outsidechange.h"
#include "permissionchecksforroot.h"
#include "profilehandle.h"
#include "profilelib/buffersource.h"
#include "profilelib/filesource.h"
#include "profilelib/reader.h"
#include "testutil.h"

using namespace DNGLibrary;

namespace {

// Turns a Qt path into the local 8-bit bytes that the library's C functions and dcp::FileSource
// take, so names with blanks and non-ASCII letters reach them as the file system expects.
QByteArray pathOf(const QString &path)
{
    return QFile::encodeName(path);
}

// One 12-byte IFD entry as laid out in the file, plus the value bytes it holds inline or points
// to.
struct IfdEntry
{
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 field; // the value offset, or the inline value read as a number
    // The value's bytes, count times the type's size: taken from the entry itself when they fit in
    // four bytes, else from the offset in field.
    QByteArray value;
};

// The entries of the IFD at offset 8, for layout checks.
QList<IfdEntry> ifdAt8(const QByteArray &bytes, DcpWriter::ByteOrder order)
{
    // Bytes per element for each TIFF field type, indexed by type number, with index 0 for no
    // type; a SHORT (3) with count 3 thus takes 6 bytes.
    const int sizes[] = { 0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8 };
    QList<IfdEntry> entries;
    // The 16-bit entry count right after the 8-byte header; the entries follow from offset 10, 12
    // bytes each.
    const int count = DcpWriter::get16(bytes, 8, order);
    for (int i = 0; i < count; ++i) {
        const int at = 10 + 12 * i;
        // Tag at +0, type at +2, count at +4 and value or offset at +8, all in the file's byte
        // order.
        IfdEntry entry { DcpWriter::get16(bytes, at, order), DcpWriter::get16(bytes, at + 2, order),
                         DcpWriter::get32(bytes, at + 4, order),
                         DcpWriter::get32(bytes, at + 8, order), {} };
        const int length = int(entry.count) * sizes[entry.type];
        // Values of up to four bytes sit in the entry's last field: a SHORT with count 2 (4 bytes)
        // is read inline, one with count 3 (6 bytes) from the offset in field. mid() shortens a
        // range running past the end rather than failing.
        entry.value = length <= 4 ? bytes.mid(at + 8, length) : bytes.mid(int(entry.field), length);
        entries.append(entry);
    }
    return entries;
}

// Every IFD0 tag as ExifTool reads it.
QJsonObject exifToolTags(const QString &path)
{
    // -j asks for JSON, -n for numbers instead of printed names, -a keeps duplicate tags, -u
    // includes unknown ones and -G1 prefixes each key with its group, such as IFD0:.
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
                   { QStringLiteral("-j"), QStringLiteral("-n"),
                     QStringLiteral("-a"), QStringLiteral("-u"), QStringLiteral("-G1"), path });
    // After a minute without exit the result is an empty object, which then fails the comparisons
    // that use it.
    if (!exiftool.waitForFinished(60000))
        return {};
    // ExifTool prints a JSON array with one object per file, and only one file is named here.
    const QJsonObject all = QJsonDocument::fromJson(exiftool.readAllStandardOutput())
                                .array()
                                .first()
                                .toObject();
    QJsonObject tags;
    for (auto it = all.begin(); it != all.end(); ++it) {
        // Keeps only the IFD0 keys, dropping the file and ExifTool entries that differ between two
        // files.
        if (it.key().startsWith(QLatin1String("IFD0:")))
            tags.insert(it.key(), it.value());
    }
    return tags;
}

// Each tag's type, count and value bytes, whatever the file's layout.
QMap<quint16, QByteArray> tagsOf(const QByteArray &file)
{
    // Any file not starting with the big-endian mark is read as little-endian.
    const auto order = file.startsWith("MM") ? DcpWriter::BigEndian : DcpWriter::LittleEndian;
    QMap<quint16, QByteArray> tags;
    // Each value is the text "type count bytes" without any offset, so two files with the same
    // tags compare equal however their values are placed: an ASCII "Renamed" with its NUL becomes
    // "2 8 Renamed\0".
    for (const IfdEntry &entry : ifdAt8(file, order))
        tags.insert(entry.tag, QByteArray::number(entry.type) + ' ' + QByteArray::number(entry.count)
                                   + ' ' + entry.value);
    return tags;
}

// Answers any range from bytes that go on past its size(), as a source that
// left the checks to the reader would, and notes each range past size().
class TrustingSource : public dcp::ByteSource
{
public:
    // size() reports only file's length, while beyond is appended to the bytes actually held, so a
    // read past size() could still be answered.
    TrustingSource(const QByteArray &file, const QByteArray &beyond)
        : m_size(uint64_t(file.size())), m_bytes(file + beyond)
    {
    }

    bool askedPastTheEnd() const { return m_askedPastTheEnd; }

    uint64_t size() const override { return m_size; }
    std::optional<std::span<const uint8_t>> bytes(uint64_t offset, uint64_t length) override
    {
        // Sticky: once any range fails holds(), the flag stays set for the rest of the read.
        m_askedPastTheEnd = m_askedPastTheEnd || !holds(offset, length);
        // Compares the offset first and then the length against the room left, so offset + length
        // is never computed and cannot wrap: offset 1 with the largest length is refused.
        if (offset > uint64_t(m_bytes.size()) || length > uint64_t(m_bytes.size()) - offset)
            return std::nullopt;
        return std::span(reinterpret_cast<const uint8_t *>(m_bytes.constData()) + offset, length);
    }

private:
    // The claimed file length, short of m_bytes by the length of beyond.
    uint64_t m_size;
    QByteArray m_bytes;
    bool m_askedPastTheEnd = false;
};

// The two-illuminant profile plus a three-byte BYTE value, three LONGs and six FLOATs, so saves
// must carry tags of several types that no getter answers.
DcpWriter richProfile(DcpWriter::ByteOrder order)
{
    return DcpWriter::profile(order, "Velmora X1", "Portrait", 17, 21)
        .bytes(50999, QByteArray("\x01\x02\x03", 3)) // odd length: padded on save
        .longs(DcpWriter::ProfileLookTableDims, { 3, 2, 1 })
        .floats(DcpWriter::ProfileLookTableData, { 0.f, 1.f, 1.f, 1.5f, 0.9f, 1.1f });
}

} // namespace

// Registers these types with Qt's meta-type system so QTest data columns and QFETCH can hold them.
Q_DECLARE_METATYPE(DcpWriter::ByteOrder)
Q_DECLARE_METATYPE(OutsideChange)
Q_DECLARE_METATYPE(DNGLibrary::SaveResult)

class TestProfileLib : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test function.
    void initTestCase();
    void readsProfile_data();
    void readsProfile();
    void readsFileWrittenByExifTool_data();
    void readsFileWrittenByExifTool();
    void refusesMalformed_data();
    void refusesMalformed();
    void readerKeepsWithinTheFile_data();
    void readerKeepsWithinTheFile();
    void sourcesAnswerOnlyRangesWithinTheirBytes_data();
    void sourcesAnswerOnlyRangesWithinTheirBytes();
    void opensPathForms_data();
    void opensPathForms();
    void releasedHandleAnswersNothing();
    void savesRenamedProfileExactly_data();
    void savesRenamedProfileExactly();
    void failedSaveLeavesFileIntact_data();
    void failedSaveLeavesFileIntact();
    void savesTheFileAsItIsNow_data();
    void savesTheFileAsItIsNow();
    void savesAgainOverItsOwnSave();
    void keepsTheStoredNameWhenNoneWasSet_data();
    void keepsTheStoredNameWhenNoneWasSet();

private:
    // One temporary folder shared by the tests that make none of their own; they reuse fixed file
    // names in it and overwrite what an earlier test wrote.
    QTemporaryDir m_dir;
};

void TestProfileLib::initTestCase()
{
    // The file size limit row of failedSaveLeavesFileIntact lowers RLIMIT_FSIZE, and by POSIX a
    // write past it raises SIGXFSZ, which ends the process by default, so the signal is dealt with
    // before any test runs.
    IgnoreFileSizeSignal();
}

void TestProfileLib::readsProfile_data()
{
    // Each row gives a file's bytes and the four texts the getters must answer for it.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("illuminant1");
    QTest::addColumn<QByteArray>("illuminant2");

    // The same two profiles in each byte order, so every getter is checked against both.
    for (const auto order : { DcpWriter::LittleEndian, DcpWriter::BigEndian }) {
        const QByteArray tag = order == DcpWriter::BigEndian ? "big-endian" : "little-endian";
        QTest::newRow(tag + ", two illuminants")
            << DcpWriter::profile(order, "Velmora X1", "Portrait", 17, 21).data() << QByteArray("Velmora X1")
            << QByteArray("Portrait") << QByteArray("Standard Light A") << QByteArray("D65");
        // With only one illuminant written, the second reads "Unknown".
        QTest::newRow(tag + ", one illuminant")
            << DcpWriter::profile(order, "Corvane Z 7", "Landscape", 23).data() << QByteArray("Corvane Z 7")
            << QByteArray("Landscape") << QByteArray("D50") << QByteArray("Unknown");
    }
    // An empty name, and two illuminant values the library has no name for, so each reads
    // "Unknown".
    QTest::newRow("no name, values without a name")
        << DcpWriter::profile(DcpWriter::LittleEndian, "M", QByteArray(), 5, 256).data()
        << QByteArray("M") << QByteArray("") << QByteArray("Unknown") << QByteArray("Unknown");
    // The name is BYTE-typed, 14 bytes with its closing NUL; the expected text is the same bytes
    // without the NUL.
    QTest::newRow("UTF-8 name as BYTE, Other and Unknown")
        << DcpWriter(DcpWriter::BigEndian)
               .ascii(DcpWriter::UniqueCameraModel, "Velmora X1")
               .bytes(DcpWriter::ProfileName, QByteArray("Neutral \xe2\x80\x93 \xc3\xbc\0", 14))
               .shorts(DcpWriter::CalibrationIlluminant1, { 255 })
               .shorts(DcpWriter::CalibrationIlluminant2, { 0 })
               .data()
        << QByteArray("Velmora X1") << QByteArray("Neutral \xe2\x80\x93 \xc3\xbc")
        << QByteArray("Other") << QByteArray("Unknown");
    // ASCII values with a NUL before their count runs out read only up to it: "Cam\0junk" gives
    // "Cam". The three SHORTs (6 bytes) go out of line ahead of the texts.
    QTest::newRow("texts end at the first NUL, short values in a LONG-aligned gap")
        << DcpWriter(DcpWriter::LittleEndian)
               .shorts(DcpWriter::ProfileLookTableDims, { 1, 2, 3 })
               .raw(DcpWriter::UniqueCameraModel, 2, 8, QByteArray("Cam\0junk", 8))
               .raw(DcpWriter::ProfileName, 2, 10, QByteArray("Vivid\0more", 10))
               .shorts(DcpWriter::CalibrationIlluminant1, { 24 })
               .shorts(DcpWriter::CalibrationIlluminant2, { 3 })
               .data()
        << QByteArray("Cam") << QByteArray("Vivid") << QByteArray("ISO Studio Tungsten")
        << QByteArray("Tungsten (Incandescent)");
    // 30000 FLOATs put 120000 bytes of value before the name; the first illuminant holds three
    // values and the expected text matches the first of them, while the missing second reads
    // "Unknown".
    QTest::newRow("name and illuminants far behind a large look table")
        << DcpWriter(DcpWriter::BigEndian)
               .ascii(DcpWriter::UniqueCameraModel, "Velmora X1")
               .floats(DcpWriter::ProfileLookTableData, QList<float>(30000, 0.5f))
               .ascii(DcpWriter::ProfileName, "Far behind")
               .shorts(DcpWriter::CalibrationIlluminant1, { 17, 21, 23 })
               .data()
        << QByteArray("Velmora X1") << QByteArray("Far behind") << QByteArray("Standard Light A")
        << QByteArray("Unknown");
}

void TestProfileLib::readsProfile()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, model);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, illuminant1);
    QFETCH(QByteArray, illuminant2);
    // All rows share one path in m_dir, so each row overwrites the previous row's file.
    const QString path = m_dir.filePath(QStringLiteral("read.dcp"));
    writeFile(path, file);

    const ProfileHandle handle(path);
    // A positive handle means the open succeeded; refusesMalformed expects zero or less for a
    // refused file.
    QVERIFY(handle.get() > 0);
    QCOMPARE(CVDNGGetCameraModel(handle.get()), model);
    QCOMPARE(CVDNGGetCameraProfileName(handle.get()), name);
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant1(handle.get()), illuminant1);
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant2(handle.get()), illuminant2);
}

void TestProfileLib::readsFileWrittenByExifTool_data()
{
    QTest::addColumn<DcpWriter::ByteOrder>("order");
    QTest::newRow("little-endian") << DcpWriter::LittleEndian;
    QTest::newRow("big-endian") << DcpWriter::BigEndian;
}

// ExifTool lays the file out anew when it edits tags: another writer's file.
void TestProfileLib::readsFileWrittenByExifTool()
{
    QFETCH(DcpWriter::ByteOrder, order);
    // Skipped, not failed, where ExifTool isn't installed.
    if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        QSKIP("exiftool is not installed (package libimage-exiftool-perl)");
    const QString path = m_dir.filePath(QStringLiteral("edited.dcp"));
    // richProfile carries tags besides the four the getters read, so ExifTool must lay out a file
    // with several value types.
    QVERIFY(richProfile(order).write(path));
    // -overwrite_original leaves no backup copy beside the file, and the #= form writes the
    // illuminants as raw numbers; a non-zero exit fails here, before the library opens anything.
    QVERIFY(QProcess::execute(QStringLiteral("exiftool"),
                              { QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                QStringLiteral("-ProfileName=Édité – ExifTool"),
                                QStringLiteral("-UniqueCameraModel=Velmora X1 Mk II"),
                                QStringLiteral("-CalibrationIlluminant1#=24"),
                                QStringLiteral("-CalibrationIlluminant2#=12"), path })
            == 0);

    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);
    QCOMPARE(CVDNGGetCameraModel(handle.get()), QByteArray("Velmora X1 Mk II"));
    QCOMPARE(CVDNGGetCameraProfileName(handle.get()), QStringLiteral("Édité – ExifTool"));
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant1(handle.get()), QByteArray("ISO Studio Tungsten"));
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant2(handle.get()), QByteArray("Daylight Fluorescent"));
}

void TestProfileLib::refusesMalformed_data()
{
    QTest::addColumn<QByteArray>("file");
    // 0 for files used as written, else the length the file is grown to after writing.
    QTest::addColumn<qint64>("sparseSize");

    const auto LE = DcpWriter::LittleEndian;
    // The well-formed little-endian profile that most rows damage in one place.
    const QByteArray good = DcpWriter::profile(LE, "Velmora X1", "Portrait", 17, 21).data();
    // A copy of good with one 32-bit little-endian word overwritten at byte offset at.
    const auto patched32 = [&good](int at, quint32 value) {
        QByteArray bytes = good;
        DcpWriter::put32(bytes, at, value, DcpWriter::LittleEndian);
        return bytes;
    };
    QByteArray hugeCount = good;
    // An entry count of 65535 needs 10 + 12 × 65535 bytes of IFD, far more than the file holds.
    DcpWriter::put16(hugeCount, 8, 0xFFFF, LE);

    QTest::newRow("empty") << QByteArray() << qint64(0);
    // Only the header, with no IFD behind it.
    QTest::newRow("header only") << good.left(8) << qint64(0);
    QTest::newRow("truncated in the IFD") << good.left(40) << qint64(0);
    // Cutting the last 7 bytes leaves the final out-of-line value ending past the file.
    QTest::newRow("truncated in the values") << good.left(good.size() - 7) << qint64(0);
    const QByteArray large = DcpWriter::profile(LE, "Velmora X1", "Portrait", 17, 21)
                                 .floats(DcpWriter::ProfileLookTableData, QList<float>(30000, 0.5f))
                                 .data();
    // The cut lands in the 120000-byte look table, which no getter answers, yet the file must
    // still be refused.
    QTest::newRow("truncated in a large value that no getter answers")
        << large.left(large.size() - 7) << qint64(0);
    // The same layout with a TIFF header's first four bytes in place of the profile's own.
    QTest::newRow("TIFF magic") << QByteArray("II*\0", 4) + good.mid(4) << qint64(0);
    // The two byte-order bytes disagree.
    QTest::newRow("mixed byte-order marks") << "IM" + good.mid(2) << qint64(0);
    // 0xFFFFFFF0 plus the IFD's length wraps around 32 bits, so a check that adds first would see
    // a small offset.
    QTest::newRow("IFD offset past the end") << patched32(4, 0xFFFFFFF0) << qint64(0);
    // An IFD at offset 2 would overlap the header itself.
    QTest::newRow("IFD offset inside the header") << patched32(4, 2) << qint64(0);
    QTest::newRow("entry count past the end") << hugeCount << qint64(0);
    // Offset 18 is the value field of the first entry.
    QTest::newRow("value offset past the end") << patched32(10 + 8, 0xFFFFFFFE) << qint64(0);
    // Type 12 is DOUBLE, 8 bytes each: 8 × 0xFFFFFFFF doesn't fit in 32 bits and would wrap to a
    // length the 16 bytes behind the entry could seem to hold.
    QTest::newRow("count overflowing the value length")
        << DcpWriter(LE).ascii(DcpWriter::UniqueCameraModel, "M").raw(50721, 12, 0xFFFFFFFF, QByteArray(16, 'x')).data()
        << qint64(0);
    // A next-IFD offset of 8 points back at the IFD just read.
    QTest::newRow("IFD offsets in a loop")
        << DcpWriter::profile(LE, "M", "N", 21).nextIfdOffset(8).data() << qint64(0);
    QTest::newRow("next IFD past the end")
        << DcpWriter::profile(LE, "M", "N", 21).nextIfdOffset(0x7FFFFFFF).data() << qint64(0);
    QTest::newRow("next IFD offset past the end")
        << HostileProfiles::endingAtItsLastEntry(LE) << qint64(0);
    QTest::newRow("no entries") << DcpWriter(LE).data() << qint64(0);
    QTest::newRow("unknown field type")
        << DcpWriter(LE).raw(DcpWriter::UniqueCameraModel, 99, 1, "M").data() << qint64(0);
    // The same tag written twice, so the two names disagree.
    QTest::newRow("tag twice")
        << DcpWriter(LE).ascii(DcpWriter::ProfileName, "A").ascii(DcpWriter::ProfileName, "B").data()
        << qint64(0);
    // The good profile grown with zero bytes to 65 MiB; it must be refused even though its start
    // is a valid profile.
    QTest::newRow("file above the size cap") << good << qint64(65) * 1024 * 1024;
}

void TestProfileLib::refusesMalformed()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, sparseSize);
    const QString path = m_dir.filePath(QStringLiteral("malformed.dcp"));
    writeFile(path, file);
    // QFile::resize extends the file with zero bytes.
    if (sparseSize > 0)
        QVERIFY(QFile::resize(path, sparseSize));
    // Taken after any resize, so the comparison at the end covers the grown file too.
    const QByteArray before = fileContents(path);

    const ProfileHandle handle(path);
    // A refused file gives no positive handle, and every call below goes to that non-handle.
    QVERIFY(handle.get() <= 0);
    QCOMPARE(CVDNGGetCameraModel(handle.get()), QByteArray());
    QCOMPARE(CVDNGGetCameraProfileName(handle.get()), QByteArray());
    // Illuminants of a non-handle read "Unknown", as a missing tag does, not empty.
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant1(handle.get()), QByteArray("Unknown"));
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant2(handle.get()), QByteArray("Unknown"));
    // Setting a name and saving through a refused handle must leave the name empty and the file's
    // bytes as they were.
    CVDNGSetCameraProfileName(handle.get(), "Renamed");
    CVDNGSaveToFile(handle.get(), pathOf(path));
    QCOMPARE(CVDNGGetCameraProfileName(handle.get()), QByteArray());
    QVERIFY(fileContents(path) == before);
}

void TestProfileLib::readerKeepsWithinTheFile_data()
{
    // Each row is a file cut short whose missing bytes the zeros TrustingSource appends would
    // supply.
    QTest::addColumn<QByteArray>("file");

    for (const auto order : { DcpWriter::LittleEndian, DcpWriter::BigEndian }) {
        const QByteArray tag = order == DcpWriter::BigEndian ? "big-endian" : "little-endian";
        QTest::newRow(tag + ", next IFD offset past the end") << HostileProfiles::endingAtItsLastEntry(order);
        const QByteArray good = DcpWriter::profile(order, "Velmora X1", "Portrait", 17, 21).data();
        QTest::newRow(tag + ", last value past the end") << good.left(good.size() - 7);
    }
}

// The reader alone keeps to the file's size: bytes that happen to lie past
// it must neither be asked for nor make a cut-off file a profile.
void TestProfileLib::readerKeepsWithinTheFile()
{
    QFETCH(QByteArray, file);
    // Sixteen zero bytes past the end, enough to complete either cut file, so a reader trusting
    // the source over size() would accept it.
    TrustingSource source(file, QByteArray(16, '\0'));

    // Calls the reader directly, without the library's handles, with default options.
    QVERIFY(!dcp::read(source, {}).has_value());
    QVERIFY(!source.askedPastTheEnd());
}

void TestProfileLib::sourcesAnswerOnlyRangesWithinTheirBytes_data()
{
    // Each range is put to the file source and the in-memory source over the same ten bytes.
    QTest::addColumn<bool>("inMemory");
    QTest::addColumn<quint64>("offset");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<bool>("answered");

    // The largest value, used to make offset + length wrap around 64 bits.
    constexpr quint64 Most = std::numeric_limits<quint64>::max();
    for (const bool inMemory : { false, true }) {
        const QByteArray source = inMemory ? "memory" : "file";
        QTest::newRow(source + ": all of it") << inMemory << quint64(0) << quint64(10) << true;
        // An empty range at the very end lies within the bytes and is answered with nothing.
        QTest::newRow(source + ": nothing, at the end") << inMemory << quint64(10) << quint64(0) << true;
        // 5 + 6 = 11, one past the ten bytes.
        QTest::newRow(source + ": one byte past the end") << inMemory << quint64(5) << quint64(6) << false;
        QTest::newRow(source + ": starting past the end") << inMemory << quint64(11) << quint64(0) << false;
        // 1 + the largest length wraps to 0, which a plain sum check would let through.
        QTest::newRow(source + ": length wrapping around") << inMemory << quint64(1) << Most << false;
        QTest::newRow(source + ": offset wrapping around") << inMemory << Most << quint64(2) << false;
    }
}

// Both sources check each range themselves, whatever their caller checked.
void TestProfileLib::sourcesAnswerOnlyRangesWithinTheirBytes()
{
    QFETCH(bool, inMemory);
    QFETCH(quint64, offset);
    QFETCH(quint64, length);
    QFETCH(bool, answered);
    const QByteArray bytes = "0123456789";
    const QString path = m_dir.filePath(QStringLiteral("ten.bytes"));
    writeFile(path, bytes);
    dcp::FileSource file(pathOf(path).toStdString());
    QVERIFY(file.isOpen());
    dcp::BufferSource memory({ reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()) });
    // Both sources are built on every row; inMemory picks the one asked, and the cast gives both
    // operands of ?: the common base type.
    dcp::ByteSource &source = inMemory ? static_cast<dcp::ByteSource &>(memory) : file;

    const std::optional<std::span<const uint8_t>> answer = source.bytes(offset, length);

    QCOMPARE(answer.has_value(), answered);
    // An answered range must hold exactly the bytes that mid() gives for the same offset and
    // length.
    if (answered)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(answer->data()), qsizetype(answer->size())),
                 bytes.mid(qsizetype(offset), qsizetype(length)));
}

void TestProfileLib::opensPathForms_data()
{
    QTest::addColumn<QString>("path"); // %1 is the folder holding "Profile é.dcp"
    QTest::addColumn<bool>("opens");

    // Folder and file names hold blanks and non-ASCII letters, passed to the library as encoded
    // bytes.
    QTest::newRow("absolute, blanks and UTF-8") << QStringLiteral("%1/Profile é.dcp") << true;
    // "/Volumes/" put before an absolute path, which starts with "/", giving the form
    // savesRenamedProfileExactly also saves through.
    QTest::newRow("root volume") << QStringLiteral("/Volumes/%1/Profile é.dcp") << true;
    QTest::newRow("named volume that is not there")
        << QStringLiteral("/Volumes/NoSuchVolume%1/Profile é.dcp") << false;
    // The working folder is set to the profile's folder below, so this name would resolve if
    // relative paths were accepted.
    QTest::newRow("relative to the working folder") << QStringLiteral("Profile é.dcp") << false;
    QTest::newRow("folder") << QStringLiteral("%1") << false;
    QTest::newRow("missing file") << QStringLiteral("%1/missing.dcp") << false;
    // The volume prefix with no path after it.
    QTest::newRow("root volume itself") << QStringLiteral("/Volumes//") << false;
    // An empty QString holds no %1 and is passed on unchanged.
    QTest::newRow("empty") << QString() << false;
}

void TestProfileLib::opensPathForms()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);
    // Made on every row; mkpath succeeds when the folder already exists.
    const QString folder = m_dir.filePath(QStringLiteral("With blanks ü"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", "P", 21).write(folder + QStringLiteral("/Profile é.dcp")));
    const QString previous = QDir::currentPath();
    // Makes the relative name an existing file, so only the library's own rule can refuse it.
    QVERIFY(QDir::setCurrent(folder));

    const ProfileHandle handle(path.contains(QLatin1String("%1")) ? path.arg(folder) : path);
    // Restored before any check, since a failing QCOMPARE returns at once and would leave the
    // working folder changed for later tests.
    QDir::setCurrent(previous);
    QCOMPARE(handle.get() > 0, opens);
    // Opened and refused handles both answer the model getter: the real model, or an empty text.
    QCOMPARE(CVDNGGetCameraModel(handle.get()), opens ? QByteArray("Velmora X1") : QByteArray());
}

void TestProfileLib::releasedHandleAnswersNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("released.dcp"));
    QVERIFY(DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", "P", 21, 17).write(path));
    const QByteArray before = fileContents(path);
    // Two opens of one file must give two distinct positive handles.
    const int32_t first = CVDNGCreate(pathOf(path));
    const int32_t second = CVDNGCreate(pathOf(path));
    QVERIFY(first > 0 && second > 0 && first != second);

    CVDNGDelete(first);
    // Deleting an already deleted handle again must do no harm.
    CVDNGDelete(first);
    QCOMPARE(CVDNGGetCameraModel(first), QByteArray());
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant2(first), QByteArray("Unknown"));
    // Setting a name and saving through the deleted handle must leave the file's bytes as they
    // were.
    CVDNGSetCameraProfileName(first, "Other");
    CVDNGSaveToFile(first, pathOf(path));
    QVERIFY(fileContents(path) == before);
    // The second handle still answers after the first is gone, so deleting one doesn't touch the
    // other.
    QCOMPARE(CVDNGGetCameraModel(second), QByteArray("Velmora X1"));
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant2(second), QByteArray("Standard Light A"));
    CVDNGDelete(second);
}

void TestProfileLib::savesRenamedProfileExactly_data()
{
    QTest::addColumn<DcpWriter::ByteOrder>("order");
    QTest::addColumn<QByteArray>("name");
    // The TIFF type the saved name must carry: 1 (BYTE) for the UTF-8 names, 2 (ASCII) for the
    // plain one.
    QTest::addColumn<int>("nameType");

    QTest::newRow("little-endian, UTF-8 name") << DcpWriter::LittleEndian
                                               << QByteArray("Portr\xc3\xa4t \xe2\x80\x93 neu") << 1;
    QTest::newRow("big-endian, UTF-8 name") << DcpWriter::BigEndian
                                            << QByteArray("Portr\xc3\xa4t \xe2\x80\x93 neu") << 1;
    QTest::newRow("big-endian, ASCII name") << DcpWriter::BigEndian << QByteArray("Portrait B") << 2;
}

// The record renames the file before it saves: the library reads the profile
// again from the renamed file and writes the new name into it.
void TestProfileLib::savesRenamedProfileExactly()
{
    QFETCH(DcpWriter::ByteOrder, order);
    QFETCH(QByteArray, name);
    QFETCH(int, nameType);
    // A folder of its own, so the file count below sees only this test's files.
    QTemporaryDir dir;
    // One fixture writes two equal files; original.dcp stays untouched for ExifTool to compare
    // with.
    const DcpWriter fixture = richProfile(order);
    const QString original = dir.filePath(QStringLiteral("original.dcp"));
    const QString path = dir.filePath(QStringLiteral("a.dcp"));
    const QString renamed = dir.filePath(QString::fromUtf8(name) + QStringLiteral(".dcp"));
    QVERIFY(fixture.write(original) && fixture.write(path));

    {
        // Opened in its own block so the handle is released before the saved file is read.
        const ProfileHandle handle(path);
        QVERIFY(handle.get() > 0);
        CVDNGSetCameraProfileName(handle.get(), name);
        QCOMPARE(CVDNGGetCameraProfileName(handle.get()), name);
        // Renamed between open and save, so the save must find the profile under its new path.
        QVERIFY(QFile::rename(path, renamed));
        // The save path uses the "/Volumes/" prefix before the absolute path.
        CVDNGSaveToFile(handle.get(), QByteArray("/Volumes/") + pathOf(renamed));
    }
    const QByteArray saved = fileContents(renamed);
    // Only original.dcp and the renamed file remain: the save leaves no temporary or backup file,
    // and a.dcp is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The layout readers rely on.
    QCOMPARE(saved.left(2), fixture.data().left(2));
    // The IFD follows the 8-byte header directly.
    QCOMPARE(DcpWriter::get32(saved, 4, order), 8u);
    const QList<IfdEntry> entries = ifdAt8(saved, order);
    QCOMPARE(entries.size(), fixture.entries().size());
    // Out-of-line values start right after the IFD: header 8, count 2, 12 per entry and the 4-byte
    // next-IFD offset; with 6 entries that is 8 + 2 + 72 + 4 = 86.
    quint32 valuesAt = 8 + 2 + 12 * quint32(entries.size()) + 4;
    // The next-IFD offset must be 0: a single IFD.
    QCOMPARE(DcpWriter::get32(saved, int(valuesAt) - 4, order), 0u);
    for (int i = 0; i < entries.size(); ++i) {
        // Tags must rise strictly, so none appears twice.
        if (i > 0)
            QVERIFY(entries[i - 1].tag < entries[i].tag);
        // Values over four bytes must be packed in entry order, each padded to an even length: a
        // 9-byte name takes 10 bytes and the next value starts after them.
        if (entries[i].value.size() > 4) {
            QCOMPARE(entries[i].field, valuesAt);
            valuesAt += quint32(entries[i].value.size() + entries[i].value.size() % 2);
        }
    }
    // The file ends right after the last padded value.
    QCOMPARE(quint32(saved.size()), valuesAt);

    // Every tag but the name as it was, the name as set.
    for (const IfdEntry &entry : entries) {
        // Only the name may differ: written with the row's type and a closing NUL.
        if (entry.tag == DcpWriter::ProfileName) {
            QCOMPARE(entry.type, quint16(nameType));
            QCOMPARE(entry.value, name + '\0');
            continue;
        }
        // Every other entry is matched to the fixture's by tag and must keep its type, count and
        // bytes.
        const auto source = std::find_if(fixture.entries().begin(), fixture.entries().end(),
                                         [&entry](const DcpWriter::Entry &e) { return e.tag == entry.tag; });
        QVERIFY(source != fixture.entries().end());
        QCOMPARE(entry.type, source->type);
        QCOMPARE(entry.count, source->count);
        QCOMPARE(entry.value, source->value);
    }

    // An independent reader agrees tag by tag.
    if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        QSKIP("exiftool is not installed (package libimage-exiftool-perl)");
    // ExifTool's reading of the untouched original, with only the name replaced, is what it must
    // read from the saved file.
    QJsonObject expected = exifToolTags(original);
    // As many keys as fixture entries, so ExifTool reported every tag, known or not.
    QVERIFY(expected.size() == fixture.entries().size());
    expected.insert(QStringLiteral("IFD0:ProfileName"), QString::fromUtf8(name));
    QCOMPARE(exifToolTags(renamed), expected);

    // Reopening through the library checks that the saved file reads back with the new name and
    // the old texts.
    const ProfileHandle reopened(renamed);
    QCOMPARE(CVDNGGetCameraProfileName(reopened.get()), name);
    QCOMPARE(CVDNGGetCameraModel(reopened.get()), QByteArray("Velmora X1"));
    QCOMPARE(CVDNGGetCameraProfileCalibrationIlluminant2(reopened.get()), QByteArray("D65"));
}

void TestProfileLib::failedSaveLeavesFileIntact_data()
{
    QTest::addColumn<QString>("obstacle");
    // What the first save must return with the obstacle in place.
    QTest::addColumn<SaveResult>("result");
    QTest::newRow("read-only folder") << "read-only folder" << SaveResult::NotWritten;
    QTest::newRow("file size limit") << "file size limit" << SaveResult::NotWritten;
    QTest::newRow("full file system") << "full file system" << SaveResult::DiskFull;
}

// The answer tells a full disk by itself: nothing promises errno once the
// library's call has returned.
void TestProfileLib::failedSaveLeavesFileIntact()
{
    QFETCH(QString, obstacle);
    QFETCH(SaveResult, result);
    QTemporaryDir dir;
    // The profile lives in a subfolder, so chmod and the file-system fault touch only it.
    const std::filesystem::path folder = pathOf(dir.filePath(QStringLiteral("profiles"))).toStdString();
    FileFault full(obstacle == "full file system" ? FileFault::FullFileSystem : FileFault::NoFault, folder);
    if (!full.available())
        QSKIP("a full file system needs root");
    // The same path back as a QString, built from the std::filesystem path so both name the same
    // bytes.
    const QString path = QFile::decodeName(QByteArray::fromStdString((folder / "kept.dcp").native()));
    QVERIFY(richProfile(DcpWriter::LittleEndian).write(path));
    const QByteArray before = fileContents(path);
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);
    // Longer than the stored name, so the save has more to write than the file held.
    CVDNGSetCameraProfileName(handle.get(), "A much longer name than the one in the file");

    SaveResult saved = SaveResult::Saved;
    if (obstacle == "read-only folder") {
        // 0555 lets the folder be read but not written, so no new file can be made in it.
        QVERIFY(::chmod(folder.c_str(), 0555) == 0);
        {
            // The save runs inside this object's scope, since root would otherwise pass the
            // folder's mode bits.
            const PermissionChecksForRoot checks;
            saved = CVDNGSaveToFile(handle.get(), pathOf(path));
        }
        // Restored at once so the retry below and the folder's removal can write again.
        QVERIFY(::chmod(folder.c_str(), 0755) == 0);
    } else if (obstacle == "file size limit") {
        // Half the file's size, so the new file can't reach the old one's length.
        const FileSizeLimit limit(rlim_t(before.size() / 2));
        saved = CVDNGSaveToFile(handle.get(), pathOf(path));
    } else {
        // Armed only after the profile was written and opened, so those steps still had room.
        full.arm(folder / "kept.dcp");
        saved = CVDNGSaveToFile(handle.get(), pathOf(path));
        // Room again for the save below (TmpfsMount::fill).
        std::filesystem::remove_all(folder / ".filler");
    }
    // A full disk must be told apart from other failures by the result alone.
    QCOMPARE(saved, result);
    // The old file must be unchanged and alone in the folder: no partial or temporary file left
    // behind.
    QVERIFY(fileContents(path) == before);
    QCOMPARE(QDir(QFile::decodeName(folder.c_str())).entryList(QDir::Files | QDir::Hidden),
             QStringList { QStringLiteral("kept.dcp") });

    // With the obstacle gone the same save goes through.
    QCOMPARE(CVDNGSaveToFile(handle.get(), pathOf(path)), SaveResult::Saved);
    // Reopening shows the retry wrote the longer name.
    const ProfileHandle reopened(path);
    QCOMPARE(CVDNGGetCameraProfileName(reopened.get()),
             QByteArray("A much longer name than the one in the file"));
}

void TestProfileLib::savesTheFileAsItIsNow_data()
{
    QTest::addColumn<OutsideChange>("change");
    QTest::addColumn<QByteArray>("modelAfter"); // empty when nothing may be written

    // Touching changes only the file's time, so the save goes through with the old model.
    QTest::newRow("touched") << OutsideChange::Touched << QByteArray("Old camera");
    // The in-place rewrite changes the model, and the save must keep that one, not the model read
    // at open.
    QTest::newRow("rewritten in place, other tags changed")
        << OutsideChange::RewrittenInPlace << QByteArray(OutsideModel);
    // A file put in the path's place, profile or not, must be refused with FileChanged and left
    // alone, as must a missing file.
    QTest::newRow("replaced by another profile") << OutsideChange::Replaced << QByteArray();
    QTest::newRow("replaced by a file that is no profile") << OutsideChange::ReplacedByNoProfile << QByteArray();
    QTest::newRow("deleted") << OutsideChange::Deleted << QByteArray();
}

// The library keeps only the texts: a save takes the bytes of the file it
// read as they are now, whoever changed them in place, and writes them with
// the name set. A file put in its place is another profile's, and is left
// as it is, as is a file that is gone.
void TestProfileLib::savesTheFileAsItIsNow()
{
    QFETCH(OutsideChange, change);
    QFETCH(QByteArray, modelAfter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changing.dcp"));
    QVERIFY(DcpWriter::profile(DcpWriter::LittleEndian, "Old camera", "Old", 21).write(path));
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);
    // Changes the file after the open, so the handle's reading is older than the file.
    QVERIFY(changeBehindTheProgram(path, change));
    // Taken after the change: the bytes a save must start from, or leave alone.
    const QByteArray before = fileContents(path);

    CVDNGSetCameraProfileName(handle.get(), "Renamed");
    const SaveResult saved = CVDNGSaveToFile(handle.get(), pathOf(path));

    // A refused save must not create the file anew, so a deleted file stays gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), change == OutsideChange::Deleted ? 0 : 1);
    if (modelAfter.isEmpty()) {
        QCOMPARE(saved, SaveResult::FileChanged);
        QVERIFY(fileContents(path) == before);
        return;
    }
    QCOMPARE(saved, SaveResult::Saved);
    const ProfileHandle reopened(path);
    QCOMPARE(CVDNGGetCameraProfileName(reopened.get()), QByteArray("Renamed"));
    QCOMPARE(CVDNGGetCameraModel(reopened.get()), modelAfter);
    // The saved file must hold the changed file's tags with only the name replaced: ASCII
    // "Renamed" plus its NUL, 8 bytes.
    QMap<quint16, QByteArray> expected = tagsOf(before);
    expected.insert(DcpWriter::ProfileName, QByteArray("2 8 Renamed") + '\0');
    QCOMPARE(tagsOf(fileContents(path)), expected);
}

// Each save puts a new file in place of the one read: the handle knows that
// file as its own, under the name the record gave it afterwards too.
void TestProfileLib::savesAgainOverItsOwnSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.dcp"));
    const QString renamed = dir.filePath(QStringLiteral("second.dcp"));
    QVERIFY(DcpWriter::profile(DcpWriter::LittleEndian, "Velmora X1", "Old", 21).write(path));
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);

    CVDNGSetCameraProfileName(handle.get(), "First");
    // The first save puts a new file at first.dcp.
    QCOMPARE(CVDNGSaveToFile(handle.get(), pathOf(path)), SaveResult::Saved);
    // Renamed after the save, so the handle must recognise the file it wrote itself under another
    // name.
    QVERIFY(QFile::rename(path, renamed));
    CVDNGSetCameraProfileName(handle.get(), "Second");
    QCOMPARE(CVDNGSaveToFile(handle.get(), pathOf(renamed)), SaveResult::Saved);
    // A third save over the second's output, at the same path.
    CVDNGSetCameraProfileName(handle.get(), "Third");
    QCOMPARE(CVDNGSaveToFile(handle.get(), pathOf(renamed)), SaveResult::Saved);

    // Only second.dcp remains: nothing reappears as first.dcp and no temporary file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("second.dcp") });
    const ProfileHandle reopened(renamed);
    QCOMPARE(CVDNGGetCameraProfileName(reopened.get()), QByteArray("Third"));
}

void TestProfileLib::keepsTheStoredNameWhenNoneWasSet_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("nameWritten"); // by another program after the open, or empty

    // The name as 8 bytes with its NUL, with type 7, UNDEFINED.
    QTest::newRow("name stored as UNDEFINED")
        << DcpWriter(DcpWriter::LittleEndian)
               .ascii(DcpWriter::UniqueCameraModel, "Velmora X1")
               .raw(DcpWriter::ProfileName, 7, 8, QByteArray("Neutral", 8))
               .data()
        << QByteArray();
    // The file is rewritten with another name after the open; the copy must carry that one, not
    // the name read at open.
    QTest::newRow("name changed by another program")
        << DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", "Held", 21).data()
        << QByteArray("Written outside");
}

void TestProfileLib::keepsTheStoredNameWhenNoneWasSet()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, nameWritten);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unnamed.dcp"));
    writeFile(path, file);
    const ProfileHandle handle(path);
    QVERIFY(handle.get() > 0);
    if (!nameWritten.isEmpty())
        QVERIFY(DcpWriter::profile(DcpWriter::BigEndian, "Velmora X1", nameWritten, 21).write(path));
    const QByteArray before = fileContents(path);

    const QString copy = dir.filePath(QStringLiteral("copy.dcp"));
    // No name was set, so the save must take every tag, name included, from the file as it is now
    // and write them to copy.dcp.
    CVDNGSaveToFile(handle.get(), pathOf(copy));
    // tagsOf ignores value offsets, so the copy may be laid out anew as long as each type, count
    // and value matches.
    QCOMPARE(tagsOf(fileContents(copy)), tagsOf(before));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProfileLib)
#include "tst_profilelib.moc"
