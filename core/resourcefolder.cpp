/*
 * Finds the resources folder from the running executable's path by going two folders up and then
 * into "Resources".
 */
#include "core/resourcefolder.h"

#include <QCoreApplication>

#include "core/errors.h"

namespace Extensions {

FolderItem GetResourceFolder(const QCoreApplication *app)
{
    if (!app)
        throw NilObjectException("GetResourceFolder: no application object");
    // For "a/b/exe" the first Parent gives "a/b" and the second "a", so the folder looked for is
    // "a/Resources".
    const FolderItem bundle = FolderItem::fromQString(app->applicationFilePath()).Parent().Parent();
    if (bundle.isNull())
        throw NilObjectException("GetResourceFolder: the executable has no enclosing folder");
    const FolderItem resources = bundle.Child(QStringLiteral("Resources"));
    return resources.Exists() ? resources : FolderItem();
}

} // namespace Extensions
