// Images by name from the graphics folder of the resources, read once and
// kept for the program's life.
#pragma once

#include <QString>

#include "framework/folderitem.h"
#include "framework/picture.h"

namespace GraphicsLibrary {

// The picture of image `name` in `subfolder` of the graphics folder (the
// graphics folder itself when `subfolder` is empty), or nullptr when there is
// none. Found pictures are cached and shared; misses are searched again.
PicturePtr NamedImage(const QString &name, const QString &subfolder = {});

// NamedImage bound to one subfolder, taking names as Latin-1 literals: what
// a control reads the pieces of its skin with.
inline auto NamedImagesIn(const QString &subfolder)
{
    return [subfolder](const char *name) { return NamedImage(QString::fromLatin1(name), subfolder); };
}

// Reads one image file by the decoder its ending names; nullptr for endings
// that are not decoded (tif, tiff, bmp) and for files that do not decode.
PicturePtr OpenImage(const FolderItem &file, const QString &ending);

void release();

} // namespace GraphicsLibrary
