/*
 * Finds images by name in the resources' graphics folder, decodes PNG and JPEG files into
 * premultiplied ARGB32 pictures and keeps each one found in a cache keyed by subfolder and name.
 * The first NamedImage call sets up the cache, the folder and the list of endings; release empties
 * them, so a later call sets them up again.
 */
#include "core/graphicslibrary.h"

#include <optional>

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QStringList>

#include "core/resourcefolder.h"
#include "framework/fileoperations.h"

namespace {

std::optional<QHash<QString, PicturePtr>> Images;
FolderItem GraphicsFolder;
QStringList fileEndings;

void Setup()
{
    Images.emplace();
    const FolderItem resources = Extensions::GetResourceFolder(QCoreApplication::instance());
    // Without a resource folder the graphics folder stays null, and every lookup answers nullptr.
    GraphicsFolder = resources.isNull() ? FolderItem() : resources.Child(QStringLiteral("graphics"));
    fileEndings = { QStringLiteral("png"), QStringLiteral("tif"), QStringLiteral("jpg"),
                    QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("tiff") };
}

PicturePtr decode(const FolderItem &file, const char *format)
{
    const std::optional<std::string> bytes = FileOperations::readRegularFile(file.path());
    if (!bytes)
        return nullptr;
    const QImage image = QImage::fromData(QByteArrayView(bytes->data(), qsizetype(bytes->size())), format);
    if (image.isNull())
        return nullptr;
    // Every picture handed out is in premultiplied ARGB32, whatever format the file held.
    return std::make_shared<Picture>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

namespace GraphicsLibrary {

PicturePtr NamedImage(const QString &name, const QString &subfolder)
{
    if (!Images)
        Setup();
    if (GraphicsFolder.isNull())
        return nullptr;
    // Subfolder "buttons" and name "ok" give the key "buttons.ok".
    const QString key = subfolder.isEmpty() ? name : subfolder + QLatin1Char('.') + name;
    if (const auto cached = Images->constFind(key); cached != Images->cend())
        return *cached;

    const FolderItem folder = subfolder.isEmpty() ? GraphicsFolder : GraphicsFolder.Child(subfolder);
    if (!folder.Exists())
        return nullptr;
    PicturePtr result;
    // Names are compared lowered, so "OK.PNG" matches the wanted "ok." followed by "png".
    const QString wanted = name.toLower() + QLatin1Char('.');
    const int count = folder.Count();
    for (int i = 1; i <= count; ++i) {
        const FolderItem item = folder.Item(i);
        if (item.Directory())
            continue;
        const QString itemName = item.Name().toLower();
        for (const QString &ending : std::as_const(fileEndings)) {
            // The loop does not stop at a match: the last matching item in folder order sets the
            // result.
            if (itemName == wanted + ending)
                result = OpenImage(item, ending);
        }
    }
    if (result)
        Images->insert(key, result);
    return result;
}

PicturePtr OpenImage(const FolderItem &file, const QString &ending)
{
    if (ending == QLatin1String("png"))
        return decode(file, "png");
    if (ending == QLatin1String("jpg") || ending == QLatin1String("jpeg"))
        return decode(file, "jpeg");
    return nullptr;
}

void release()
{
    Images.reset();
    GraphicsFolder = FolderItem();
    fileEndings.clear();
}

} // namespace GraphicsLibrary
