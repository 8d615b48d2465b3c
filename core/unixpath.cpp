#include "core/unixpath.h"

namespace Extensions {

QByteArray UnixPath(const FolderItem &item)
{
    if (item.isNull())
        return {};
    // The root level's name is empty: "/Volumes/" then the next level.
    QByteArray path = QByteArrayLiteral("/Volumes");
    for (const std::filesystem::path &level : item.path()) {
        path += '/';
        if (level != level.root_directory())
            path += QByteArray::fromStdString(level.native());
    }
    return path;
}

} // namespace Extensions
