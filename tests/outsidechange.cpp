#include "outsidechange.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>

#include "dcpwriter.h"
#include "testutil.h"

bool changeBehindTheProgram(const QString &path, OutsideChange change)
{
    const DcpWriter newer = DcpWriter::profile(DcpWriter::BigEndian, OutsideModel, "New", 17)
                                .ascii(DcpWriter::ProfileCalibrationSignature, "com.example.other");
    const QByteArray file = QFile::encodeName(path);
    const QByteArray beside = file + ".new";
    const timespec past[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    switch (change) {
    case OutsideChange::Touched:
        return ::utimensat(AT_FDCWD, file.constData(), past, 0) == 0;
    case OutsideChange::RewrittenInPlace:
        writeFile(path, newer.data());
        return true;
    case OutsideChange::Replaced:
    case OutsideChange::ReplacedByNoProfile:
        writeFile(QFile::decodeName(beside), change == OutsideChange::Replaced
                                                 ? newer.data()
                                                 : QByteArray("plain text, no profile"));
        return std::rename(beside.constData(), file.constData()) == 0;
    case OutsideChange::Deleted:
        return QFile::remove(path);
    }
    return false;
}
