// Writes the sample profiles of the demo home: several camera models, one and
// two illuminants, both byte orders, names equal to and different from their
// file names. With a third folder, also the hostile profiles that seed the
// fuzzing, each small enough for the fuzzer's input limit of 64 kB.
//   make-sample-profiles <active folder> <disabled folder> [<hostile folder>]
#include <cstdio>

#include <QCoreApplication>
#include <QDir>

#include "dcpwriter.h"
#include "hostileprofiles.h"

namespace {

struct Sample
{
    bool disabled;
    const char *fileName;
    const char *model;
    const char *name;
    int illuminant1;
    int illuminant2;
    DcpWriter::ByteOrder order;
};

const Sample Samples[] = {
    { false, "Velmora X1 Standard.dcp", "Velmora X1", "Velmora X1 Standard", 17, 21, DcpWriter::LittleEndian },
    { false, "Velmora X1 Portrait.dcp", "Velmora X1", "Velmora X1 Portrait", 17, 21, DcpWriter::BigEndian },
    { false, "Corvane Z7 Landscape.dcp", "Corvane Z7", "Corvane Z7 Landschaft", 21, -1, DcpWriter::LittleEndian },
    { false, "Nordlicht M10 Neutral.dcp", "Nordlicht M10", "Nordlicht M10 Neutral", 23, -1, DcpWriter::BigEndian },
    { false, "Aurel Q2 Vivid \xe2\x80\x93 \xc3\xbc.dcp", "Aurel Q2", "Aurel Q2 Vivid \xe2\x80\x93 \xc3\xbc", 20, 17, DcpWriter::LittleEndian },
    { true, "Velmora X1 Monochrome.dcp", "Velmora X1", "Velmora X1 Monochrome", 17, 21, DcpWriter::LittleEndian },
    { true, "Corvane Z7 Old.dcp", "Corvane Z7", "Corvane Z7 Flat", 21, 17, DcpWriter::BigEndian },
    { true, "Nordlicht M10 Tungsten.dcp", "Nordlicht M10", "Nordlicht M10 Tungsten", 3, -1, DcpWriter::LittleEndian },
};

struct Hostile
{
    const char *fileName;
    QByteArray bytes;
};

bool writeHostile(const QDir &folder)
{
    const Hostile hostile[] = {
        { "full, no name.dcp", HostileProfiles::withoutName(4096) },
        { "shared values.dcp", HostileProfiles::sharedValues(2048, 40000) },
        { "ending at its last entry.dcp", HostileProfiles::endingAtItsLastEntry(DcpWriter::BigEndian) },
    };
    for (const Hostile &profile : hostile) {
        QFile file(folder.filePath(QString::fromUtf8(profile.fileName)));
        if (!folder.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly)
            || file.write(profile.bytes) != profile.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fprintf(stderr, "usage: make-sample-profiles <active folder> <disabled folder> [<hostile folder>]\n");
        return 2;
    }
    for (const Sample &sample : Samples) {
        const QDir folder(arguments[sample.disabled ? 2 : 1]);
        const QString path = folder.filePath(QString::fromUtf8(sample.fileName));
        if (!folder.mkpath(QStringLiteral("."))
            || !DcpWriter::profile(sample.order, sample.model, sample.name, sample.illuminant1,
                                   sample.illuminant2)
                    .write(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return arguments.size() == 4 && !writeHostile(QDir(arguments[3])) ? 1 : 0;
}
