// A file type known to the application: a name and the file-name suffixes it
// covers. Converting a type to text registers it, the first time, and yields
// its name.
#pragma once

#include <optional>

#include <QString>

class FileType
{
public:
    QString Name;
    QString Extensions; // ".DCP;.dcp": each suffix with its point, separated by ";"
    QString MacType;
    QString MacCreator;

    QString toString() const;

    static std::optional<FileType> registered(const QString &name);
};
