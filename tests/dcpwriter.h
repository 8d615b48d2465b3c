// Writes DCP files with chosen tags in either byte order: the IFD at offset 8
// with the entries in the order they were added, then the values longer than
// four bytes in the same order, each padded to an even length.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class DcpWriter
{
public:
    enum ByteOrder { LittleEndian, BigEndian };
    enum Tag : quint16 {
        UniqueCameraModel = 50708,
        ColorMatrix1 = 50721,
        ColorMatrix2 = 50722,
        CalibrationIlluminant1 = 50778,
        CalibrationIlluminant2 = 50779,
        ProfileCalibrationSignature = 50932,
        ProfileName = 50936,
        ProfileHueSatMapDims = 50937,
        ProfileHueSatMapData1 = 50938,
        ProfileEmbedPolicy = 50941,
        ProfileCopyright = 50942,
        ProfileLookTableDims = 50981,
        ProfileLookTableData = 50982,
    };
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 count;
        QByteArray value; // in the file's byte order
    };

    explicit DcpWriter(ByteOrder order = LittleEndian);

    // A profile as a raw converter's profile editor makes one: the camera
    // model, the name (none when null), the illuminants (none when -1), colour
    // matrices, an embed policy, a copyright and a small hue/sat map.
    static DcpWriter profile(ByteOrder order, const QByteArray &model, const QByteArray &name,
                             int illuminant1, int illuminant2 = -1);

    DcpWriter &ascii(quint16 tag, const QByteArray &text); // NUL-terminated
    DcpWriter &bytes(quint16 tag, const QByteArray &data);
    DcpWriter &shorts(quint16 tag, const QList<quint16> &values);
    DcpWriter &longs(quint16 tag, const QList<quint32> &values);
    // Numerator and denominator pairs.
    DcpWriter &srationals(quint16 tag, const QList<qint32> &values);
    DcpWriter &floats(quint16 tag, const QList<float> &values);
    // Any type and count, with the value bytes as they stand.
    DcpWriter &raw(quint16 tag, quint16 type, quint32 count, const QByteArray &value);
    DcpWriter &nextIfdOffset(quint32 offset);

    ByteOrder byteOrder() const { return m_order; }
    const QList<Entry> &entries() const { return m_entries; }
    QByteArray data() const;
    bool write(const QString &path) const;

    // Integers in a byte order, to build or patch files by hand.
    static void put16(QByteArray &bytes, int at, quint16 value, ByteOrder order);
    static void put32(QByteArray &bytes, int at, quint32 value, ByteOrder order);
    static quint16 get16(const QByteArray &bytes, int at, ByteOrder order);
    static quint32 get32(const QByteArray &bytes, int at, ByteOrder order);

private:
    QByteArray encoded32(const QList<quint32> &values) const;

    ByteOrder m_order;
    QList<Entry> m_entries;
    quint32 m_nextIfd = 0;
};
