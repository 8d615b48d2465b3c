// Memory benchmark of the profile library: opens 1,000 profiles of 1 MB each
// through the program's binding and reports the resident memory they add to
// the process, against the target of 64 MB. Also times the opening and one
// pass of the getters, as the profile list makes.
//   bench_profilememory [count] [megabytes per profile]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench/residentmemory.h"
#include "core/dnglibrary.h"
#include "dcpwriter.h"

namespace {

// Makes megabytes × 262,144 floats of 4 bytes each, so the table alone has the requested size; 1
// MB gives 262,144 floats. The values repeat every 997 entries and stay in [0, 1).
QList<float> lookTable(int megabytes)
{
    QList<float> table(megabytes * 1024 * 1024 / 4);
    for (qsizetype i = 0; i < table.size(); ++i)
        table[i] = float(i % 997) / 997.f;
    return table;
}

// A realistic large profile: a look table of floats makes up its size.
QByteArray largeProfile(int index, const QList<float> &table)
{
    // Odd indexes are written big-endian and even ones little-endian, and the model repeats every
    // 20 profiles. The first dimension is the float count divided by three: 262,144 floats give
    // 87,381.
    return DcpWriter::profile(index % 2 ? DcpWriter::BigEndian : DcpWriter::LittleEndian,
                              "Bench camera " + QByteArray::number(index % 20),
                              "Bench profile " + QByteArray::number(index), 17, 21)
        .longs(DcpWriter::ProfileLookTableDims, { quint32(table.size() / 3), 1, 1 })
        .floats(DcpWriter::ProfileLookTableData, table)
        .data();
}

// The steady clock never jumps when the wall clock is set, so the intervals stay valid.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Exits with 2 when a file cannot be written, with 1 when a profile failed to open or the added
// memory reached 64 MB, and with 0 otherwise.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // std::atoi gives 0 for text that is not a number.
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 1;
    QTemporaryDir folder;
    const QList<float> table = lookTable(megabytes);
    std::vector<QByteArray> paths;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("profile %1.dcp").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(largeProfile(i, table)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 2;
        }
        // CVDNGCreate takes its path as bytes, so the path is encoded here once, before the timed
        // loop.
        paths.push_back(QFile::encodeName(path));
    }

    // The library loaded and warmed up before the baseline.
    DNGLibrary::CVDNGDelete(DNGLibrary::CVDNGCreate(paths.front()));
    const long before = ResidentMemory::currentKilobytes();
    const auto opening = std::chrono::steady_clock::now();
    std::vector<int32_t> handles;
    for (const QByteArray &path : paths)
        handles.push_back(DNGLibrary::CVDNGCreate(path));
    const double openSeconds = secondsSince(opening);
    // Every handle is still open at this reading, so after − before is the memory held by all the
    // open profiles together.
    const long after = ResidentMemory::currentKilobytes();

    const auto reading = std::chrono::steady_clock::now();
    // The total length of all getter results is printed, so the result of every call is used.
    qsizetype characters = 0;
    for (int32_t handle : handles)
        characters += DNGLibrary::CVDNGGetCameraModel(handle).size()
            + DNGLibrary::CVDNGGetCameraProfileName(handle).size()
            + DNGLibrary::CVDNGGetCameraProfileCalibrationIlluminant1(handle).size()
            + DNGLibrary::CVDNGGetCameraProfileCalibrationIlluminant2(handle).size();
    const double readSeconds = secondsSince(reading);
    // Only positive handles count as opened. Every handle, including failed ones, is still passed
    // to CVDNGDelete.
    const long opened = long(std::count_if(handles.begin(), handles.end(), [](int32_t h) { return h > 0; }));
    for (int32_t handle : handles)
        DNGLibrary::CVDNGDelete(handle);

    // A baseline of 40,960 kB and a later reading of 81,920 kB give 40.00 MB.
    const double residentMegabytes = double(after - before) / 1024.0;
    std::printf("profiles opened:          %ld of %d, %d MB each\n", opened, count, megabytes);
    std::printf("resident memory added:    %.2f MB (target < 64 MB)\n", residentMegabytes);
    std::printf("process resident memory:  %.1f MB before, %.1f MB after, peak %.1f MB\n",
                double(before) / 1024.0, double(after) / 1024.0, double(ResidentMemory::peakKilobytes()) / 1024.0);
    std::printf("opening:                  %.3f s (%.2f ms per profile)\n", openSeconds,
                1000.0 * openSeconds / count);
    std::printf("getters, one pass:        %.3f s (%lld characters)\n", readSeconds,
                static_cast<long long>(characters));
    return opened == count && residentMegabytes < 64.0 ? 0 : 1;
}
