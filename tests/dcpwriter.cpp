/*
 * Builds test DCP files. The typed adders encode each value in the chosen byte order and queue an
 * entry through raw; data then lays the header, the IFD in insertion order and the out-of-line
 * values into one buffer. Nothing is sorted or checked, so tests can build malformed files, and
 * the static get and put helpers let them patch bytes afterwards.
 */
#include "dcpwriter.h"

#include <cstring>

#include <QFile>
#include <QtEndian>

DcpWriter::DcpWriter(ByteOrder order) : m_order(order) {}

DcpWriter DcpWriter::profile(ByteOrder order, const QByteArray &model, const QByteArray &name,
                             int illuminant1, int illuminant2)
{
    DcpWriter writer(order);
    writer.ascii(UniqueCameraModel, model);
    // A null name leaves the entry out, while an empty non-null name still writes one byte, the
    // NUL.
    if (!name.isNull())
        writer.ascii(ProfileName, name);
    if (illuminant1 >= 0)
        writer.shorts(CalibrationIlluminant1, { quint16(illuminant1) });
    if (illuminant2 >= 0)
        writer.shorts(CalibrationIlluminant2, { quint16(illuminant2) });
    // Nine numerator and denominator pairs, so the entry gets a count of 9.
    writer.srationals(ColorMatrix1, { 8123, 10000, -2544, 10000, -1012, 10000, -4321, 10000, 12345,
                                      10000, 1543, 10000, -712, 10000, 1611, 10000, 6522, 10000 });
    if (illuminant2 >= 0)
        writer.srationals(ColorMatrix2, { 7012, 10000, -1876, 10000, -745, 10000, -4012, 10000,
                                          11890, 10000, 2011, 10000, -513, 10000, 1402, 10000,
                                          7013, 10000 });
    writer.longs(ProfileEmbedPolicy, { 0 });
    writer.ascii(ProfileCopyright, "Copyright Velmora sample");
    writer.longs(ProfileHueSatMapDims, { 2, 2, 1 });
    writer.floats(ProfileHueSatMapData1,
                  { 0.f, 1.f, 1.f, 5.5f, 0.98f, 1.02f, -3.f, 1.1f, 0.9f, 0.25f, 1.f, 1.f });
    return writer;
}

DcpWriter &DcpWriter::ascii(quint16 tag, const QByteArray &text)
{
    // The count includes the appended NUL, so "abc" has a count of 4 and still fits in the entry's
    // field.
    return raw(tag, 2, quint32(text.size() + 1), text + '\0');
}

DcpWriter &DcpWriter::bytes(quint16 tag, const QByteArray &data)
{
    return raw(tag, 1, quint32(data.size()), data);
}

DcpWriter &DcpWriter::shorts(quint16 tag, const QList<quint16> &values)
{
    // Two bytes per value, so one or two shorts fit in the entry's own field.
    QByteArray value(values.size() * 2, '\0');
    for (int i = 0; i < values.size(); ++i)
        put16(value, i * 2, values[i], m_order);
    return raw(tag, 3, quint32(values.size()), value);
}

DcpWriter &DcpWriter::longs(quint16 tag, const QList<quint32> &values)
{
    return raw(tag, 4, quint32(values.size()), encoded32(values));
}

DcpWriter &DcpWriter::srationals(quint16 tag, const QList<qint32> &values)
{
    QList<quint32> words;
    for (qint32 v : values)
        words.append(quint32(v));
    // The count is in pairs: 18 numbers give a count of 9 and 72 bytes.
    return raw(tag, 10, quint32(values.size() / 2), encoded32(words));
}

DcpWriter &DcpWriter::floats(quint16 tag, const QList<float> &values)
{
    QList<quint32> words;
    for (float v : values) {
        quint32 word;
        // memcpy takes the float's bit pattern, which is then written in the chosen byte order
        // like any LONG.
        std::memcpy(&word, &v, sizeof word);
        words.append(word);
    }
    return raw(tag, 11, quint32(values.size()), encoded32(words));
}

DcpWriter &DcpWriter::raw(quint16 tag, quint16 type, quint32 count, const QByteArray &value)
{
    // Nothing ties count and type to the value's length, so tests can write inconsistent entries.
    m_entries.append({ tag, type, count, value });
    return *this;
}

DcpWriter &DcpWriter::nextIfdOffset(quint32 offset)
{
    // A nonzero offset gives a file that the library reader refuses as not being a single IFD.
    m_nextIfd = offset;
    return *this;
}

QByteArray DcpWriter::data() const
{
    QByteArray out(8, '\0');
    out[0] = out[1] = m_order == BigEndian ? 'M' : 'I';
    put16(out, 2, 0x4352, m_order);
    put32(out, 4, 8, m_order);
    const int entryCount = int(m_entries.size());
    // Reserves the count, the 12-byte entries and the next-IFD offset, all zero, so they can be
    // filled in place.
    out.append(QByteArray(2 + 12 * entryCount + 4, '\0'));
    put16(out, 8, quint16(entryCount), m_order);
    QByteArray values;
    for (int i = 0; i < entryCount; ++i) {
        const Entry &entry = m_entries[i];
        const int at = 10 + 12 * i;
        put16(out, at, entry.tag, m_order);
        put16(out, at + 2, entry.type, m_order);
        put32(out, at + 4, entry.count, m_order);
        if (entry.value.size() <= 4) {
            // Values of up to four bytes are written into the field, leaving its remaining bytes
            // zero.
            out.replace(at + 8, int(entry.value.size()), entry.value);
        } else {
            // Values follow the IFD, so the offset is the size of the header and IFD plus the
            // values queued so far.
            put32(out, at + 8, quint32(out.size() + values.size()), m_order);
            values += entry.value;
            // Odd-sized values get a pad byte so that the next value starts at an even offset.
            if (values.size() % 2)
                values += '\0';
        }
    }
    put32(out, 10 + 12 * entryCount, m_nextIfd, m_order);
    return out + values;
}

bool DcpWriter::write(const QString &path) const
{
    QFile file(path);
    // A failed open, write or flush each yield false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data()) >= 0
        && file.flush();
}

QByteArray DcpWriter::encoded32(const QList<quint32> &values) const
{
    // Four bytes per word, each placed at i * 4 in the writer's byte order.
    QByteArray value(values.size() * 4, '\0');
    for (int i = 0; i < values.size(); ++i)
        put32(value, i * 4, values[i], m_order);
    return value;
}

void DcpWriter::put16(QByteArray &bytes, int at, quint16 value, ByteOrder order)
{
    if (order == BigEndian)
        qToBigEndian(value, bytes.data() + at);
    else
        qToLittleEndian(value, bytes.data() + at);
}

void DcpWriter::put32(QByteArray &bytes, int at, quint32 value, ByteOrder order)
{
    if (order == BigEndian)
        qToBigEndian(value, bytes.data() + at);
    else
        qToLittleEndian(value, bytes.data() + at);
}

quint16 DcpWriter::get16(const QByteArray &bytes, int at, ByteOrder order)
{
    return order == BigEndian ? qFromBigEndian<quint16>(bytes.constData() + at)
                              : qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 DcpWriter::get32(const QByteArray &bytes, int at, ByteOrder order)
{
    return order == BigEndian ? qFromBigEndian<quint32>(bytes.constData() + at)
                              : qFromLittleEndian<quint32>(bytes.constData() + at);
}
