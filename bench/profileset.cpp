/*
 * Generates a fixed, repeatable set of profile files inside a temporary home for the benchmarks.
 * ProfileSet::create makes the active, disabled and config folders, then writes shape.count
 * profiles, with the active and disabled folders taking them in alternate pairs. One LookTable,
 * built once at the largest size needed, holds encoded float bytes in both byte orders, and
 * profileData slices them so that each profile reaches its target size. Names, sizes, byte orders
 * and illuminants all come from fixed arithmetic on the index, so every run writes the same set.
 */
#include "bench/profileset.h"

#include <cstdio>
#include <cstring>

#include <QDir>

#include "dcpwriter.h"

namespace {

const char *const Makers[] = { "Velmora", "Corvane", "Nordlicht", "Aurel" };
const char *const Looks[] = { "Standard", "Portrait", "Landscape", "Neutral",
                              "Vivid",    "Faithful", "Monochrome", "Flat" };
// Each pair is the first and second illuminant of one profile, chosen by i % 4.
const int Illuminants[][2] = { { 17, 21 }, { 21, -1 }, { 0, 23 }, { 23, 17 } };

// Look-table values in both byte orders, long enough for the largest profile.
struct LookTable
{
    explicit LookTable(int bytes)
    {
        for (DcpWriter::ByteOrder order : { DcpWriter::LittleEndian, DcpWriter::BigEndian }) {
            QByteArray &data = order == DcpWriter::BigEndian ? bigEndian : littleEndian;
            // Rounds down to a whole number of floats: 1,001 bytes give 1,000 bytes, which is 250
            // floats.
            data = QByteArray(bytes / 4 * 4, '\0');
            for (int at = 0; at < data.size(); at += 4) {
                // memcpy copies the float's bits into a word, and put32 writes that word in the
                // given order, so both arrays hold the same values in opposite byte orders.
                const float value = float((at / 4) % 997) / 997.f;
                quint32 word;
                std::memcpy(&word, &value, sizeof word);
                DcpWriter::put32(data, at, word, order);
            }
        }
    }
    QByteArray littleEndian;
    QByteArray bigEndian;
};

QByteArray cameraModel(int model)
{
    // Model 5 gives the second maker followed by " X6".
    return QByteArray(Makers[model % 4]) + " X" + QByteArray::number(model + 1);
}

// Profile i of the set: its look table brings it to `bytes`.
QByteArray profileData(int i, const QByteArray &name, const QByteArray &model, int bytes,
                       const LookTable &table)
{
    // The byte order switches every four profiles while the illuminant pair follows i % 4, so
    // indexes 0–7 cover every pair in both orders.
    const DcpWriter::ByteOrder order = (i / 4) % 2 ? DcpWriter::BigEndian : DcpWriter::LittleEndian;
    const int *illuminants = Illuminants[i % 4];
    DcpWriter writer = DcpWriter::profile(order, model, name, illuminants[0], illuminants[1]);
    // Leaves 700 bytes for the rest of the profile and rounds the remainder down to whole groups
    // of three floats. For example, 1,900 bytes give 1,200 / 12 × 3 = 300 floats. Below 712 bytes
    // the count stays at 3.
    const int floats = qMax(3, (bytes - 700) / 12 * 3);
    const QByteArray &values = order == DcpWriter::BigEndian ? table.bigEndian : table.littleEndian;
    writer.longs(DcpWriter::ProfileLookTableDims, { quint32(floats / 3), 1, 1 })
        .raw(DcpWriter::ProfileLookTableData, 11, quint32(floats), values.left(floats * 4));
    return writer.data();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // With NewOnly, opening fails when the file already exists, so a repeated file name stops
    // create rather than overwriting. A short write or a failed flush also counts as failure.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(data) == data.size()
        && file.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

QString ProfileSet::dataFolder() const
{
    return m_home.filePath(QStringLiteral("data"));
}

QString ProfileSet::configFolder() const
{
    return m_home.filePath(QStringLiteral("config"));
}

QString ProfileSet::activeFolder() const
{
    return dataFolder() + QStringLiteral("/Adobe/CameraRaw/CameraProfiles");
}

QString ProfileSet::disabledFolder() const
{
    return dataFolder() + QStringLiteral("/Corvane/DisabledDNGProfiles");
}

bool ProfileSet::create(const QString &label, const Shape &shape)
{
    m_label = label;
    m_count = shape.count;
    // The label and count are already set when this returns false.
    if (!m_home.isValid() || !QDir().mkpath(activeFolder()) || !QDir().mkpath(disabledFolder())
        || !QDir().mkpath(configFolder()))
        return false;
    const LookTable table(qMax(shape.largeBytes, shape.smallMaxBytes));
    for (int i = 0; i < shape.count; ++i) {
        // Names in an order unrelated to the files' creation order, so that
        // sorting has work to do.
        const int number = int(qint64(i) * 7919 % shape.count);
        const QByteArray model = cameraModel(i % shape.cameraModels);
        const QByteArray name = model + ' ' + Looks[number % 8] + ' '
            + QByteArray::number(number).rightJustified(5, '0');
        // A largeEvery of 0 turns large profiles off and keeps the modulo from dividing by zero.
        const bool large = shape.largeEvery > 0 && i % shape.largeEvery == 0;
        const int spread = shape.smallMaxBytes - shape.smallMinBytes;
        const int bytes = large ? shape.largeBytes
                                : shape.smallMinBytes + int(qint64(i) * 104729 % (spread + 1));
        // Every 16th file is named otherwise than its profile.
        const QByteArray fileName = name + (i % 16 == 5 ? " old.dcp" : ".dcp");
        // Indexes 0 and 1 go to the active folder, 2 and 3 to the disabled one, 4 and 5 back to
        // the active one, and so on.
        const QString folder = (i / 2) % 2 ? disabledFolder() : activeFolder();
        const QByteArray data = profileData(i, name, model, bytes, table);
        if (!writeFile(folder + QLatin1Char('/') + QString::fromUtf8(fileName), data))
            return false;
        // The total uses the bytes actually written, which differ from the target sizes.
        m_bytes += data.size();
    }
    return true;
}
