/*
 * Keeps one list of file types for the whole process. toString adds a type whose name is not yet
 * listed, and registered finds a type by its name.
 */
#include "framework/filetype.h"

#include <QList>

namespace {

QList<FileType> &registry()
{
    static QList<FileType> types;
    return types;
}

} // namespace

QString FileType::toString() const
{
    if (!registered(Name))
        registry().append(*this);
    return Name;
}

std::optional<FileType> FileType::registered(const QString &name)
{
    for (const FileType &type : registry()) {
        if (type.Name == name)
            return type;
    }
    return std::nullopt;
}
