#include "core/unixpath.h"

#include <QList>

namespace Extensions {

QByteArray UnixPath(const FolderItem &item)
{
    if (item.isNull())
        return {};
    QList<QByteArray> parts;
    for (FolderItem part = item; !part.isNull(); part = part.Parent())
        parts.prepend(QByteArray::fromStdString(part.path().filename().native()));
    parts.prepend(QByteArrayLiteral("Volumes"));
    return '/' + parts.join('/');
}

} // namespace Extensions
