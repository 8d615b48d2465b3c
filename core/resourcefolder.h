// The application's resources folder: the child "Resources" of the parent of
// the folder that holds the executable.
#pragma once

#include "framework/folderitem.h"

class QCoreApplication;

namespace Extensions {

// The resources folder, or the nil item when it does not exist.
// Throws NilObjectException for a nil application.
FolderItem GetResourceFolder(const QCoreApplication *app);

} // namespace Extensions
