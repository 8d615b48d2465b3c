/*
 * Builds each profile with DcpWriter, then, where the writer cannot express the flaw, patches the
 * finished bytes at fixed offsets in the file's own byte order.
 */
#include "hostileprofiles.h"

namespace HostileProfiles {

namespace {

constexpr quint16 Undefined = 7;
// Offsets into the first IFD as DcpWriter lays it out: entries of 12 bytes from byte 10, each with
// its count at +4 and its value offset at +8.
constexpr int FirstEntry = 10;
constexpr int EntrySize = 12;

} // namespace

QByteArray withoutName(int entries)
{
    DcpWriter writer(DcpWriter::LittleEndian);
    writer.ascii(DcpWriter::UniqueCameraModel, "Velmora X1");
    // Together with UniqueCameraModel, tags 1 to entries-1 make `entries` entries.
    for (int tag = 1; tag < entries; ++tag)
        writer.shorts(quint16(tag), { 1 });
    return writer.data();
}

QByteArray sharedValues(int entries, quint32 bytes)
{
    const auto order = DcpWriter::LittleEndian;
    DcpWriter writer(order);
    writer.raw(1, Undefined, bytes, QByteArray(int(bytes), 'v'));
    for (int tag = 2; tag <= entries; ++tag)
        writer.raw(quint16(tag), Undefined, 4, QByteArray(4, 'v'));
    QByteArray file = writer.data();
    // The first entry's value offset goes into every other entry along with the large count, so
    // all of them point at the first value's bytes.
    const quint32 shared = DcpWriter::get32(file, FirstEntry + 8, order);
    for (int i = 1; i < entries; ++i) {
        DcpWriter::put32(file, FirstEntry + EntrySize * i + 4, bytes, order);
        DcpWriter::put32(file, FirstEntry + EntrySize * i + 8, shared, order);
    }
    return file;
}

QByteArray endingAtItsLastEntry(DcpWriter::ByteOrder order)
{
    // Values of at most four bytes lie in the IFD itself, so nothing follows it.
    QByteArray file = DcpWriter(order)
                          .ascii(DcpWriter::UniqueCameraModel, "X1")
                          .ascii(DcpWriter::ProfileName, "Cut")
                          .shorts(DcpWriter::CalibrationIlluminant1, { 21 })
                          .data();
    // Drops the 4-byte next-IFD offset that follows the last entry.
    file.chop(4);
    return file;
}

} // namespace HostileProfiles
