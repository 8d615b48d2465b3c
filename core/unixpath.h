// The path form handed to the profile library: "/Volumes", the volume's name
// (empty for the root volume), then each folder's name and the item's own,
// each after a "/". Names are joined as their bytes stand.
#pragma once

#include <QByteArray>

#include "framework/folderitem.h"

namespace Extensions {

// The empty text for a nil item.
QByteArray UnixPath(const FolderItem &item);

} // namespace Extensions
