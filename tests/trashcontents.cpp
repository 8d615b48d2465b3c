/*
 * Lists the info folder of a trash and keeps only files that end in ".trashinfo" and whose first
 * line is the "[Trash Info]" header. From each one it reads the Path and DeletionDate keys into a
 * TrashEntry, and it answers the entries sorted by decoded path.
 */
#include "trashcontents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include <QList>
#include <QString>

namespace {

constexpr std::string_view infoSuffix = ".trashinfo";

QByteArray contents(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

} // namespace

std::vector<TrashEntry> trashEntries(const std::filesystem::path &trash)
{
    std::vector<TrashEntry> found;
    std::error_code error;
    // The error_code overload makes a missing info folder produce no iterations instead of
    // throwing.
    for (const auto &info : std::filesystem::directory_iterator(trash / "info", error)) {
        const std::string infoName = info.path().filename().native();
        if (!infoName.ends_with(infoSuffix))
            continue;
        TrashEntry entry;
        // For example, "shot.dng.trashinfo" gives the name "shot.dng".
        entry.name = infoName.substr(0, infoName.size() - infoSuffix.size());
        const QList<QByteArray> lines = contents(info.path()).split('\n');
        if (lines.value(0) != "[Trash Info]")
            continue;
        for (const QByteArray &line : lines) {
            if (line.startsWith("Path=")) {
                // mid(5) drops "Path=". Percent decoding turns "%20" into a space, so the written
                // form and the decoded bytes are both kept.
                entry.rawPath = line.mid(5);
                entry.path = QByteArray::fromPercentEncoding(entry.rawPath);
            } else if (line.startsWith("DeletionDate=")) {
                // mid(13) drops "DeletionDate=". A value that does not match this exact format
                // parses to an invalid QDateTime.
                entry.deleted = QDateTime::fromString(QString::fromLatin1(line.mid(13)),
                                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            }
        }
        found.push_back(entry);
    }
    std::sort(found.begin(), found.end(), [](const TrashEntry &a, const TrashEntry &b) { return a.path < b.path; });
    return found;
}
