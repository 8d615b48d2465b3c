#include "core/dng.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include "core/dnglibrary.h"
#include "core/errors.h"
#include "core/unixpath.h"

namespace {

PicturePtr makeIcon(const FolderItem &file)
{
    PicturePtr picture = Picture::NewPicture(16, 16, 32);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        static const QFileIconProvider provider;
        const QIcon icon = provider.icon(QFileInfo(file.NativePath()));
        QPainter painter(&picture->image());
        painter.drawPixmap(0, 0, icon.pixmap(16, 16));
    }
    return picture;
}

// The item of the same file name in `folder`, its name's bytes kept as they are.
FolderItem sameNameIn(const FolderItem &folder, const FolderItem &file)
{
    return FolderItem(folder.path() / file.path().filename());
}

} // namespace

DNG::DNG(const FolderItem &file)
{
    load(file);
    if (file.Exists())
        fileIcon = makeIcon(file);
}

DNG::~DNG()
{
    // A library that lost its delete function cannot take the handle back;
    // a destructor must not throw.
    try {
        unload();
    } catch (const std::exception &) {
    }
}

void DNG::load(const FolderItem &file)
{
    if (file.isNull())
        throw NilObjectException("DNG.load: file");
    mRef = DNGLibrary::CVDNGCreate(Extensions::UnixPath(file));
    location = file;
}

void DNG::unload()
{
    if (mRef > 0) {
        DNGLibrary::CVDNGDelete(mRef);
        mRef = 0;
    }
}

QString DNG::cameraModel() const
{
    return QString::fromUtf8(DNGLibrary::CVDNGGetCameraModel(mRef));
}

QString DNG::cameraProfileName() const
{
    return QString::fromUtf8(DNGLibrary::CVDNGGetCameraProfileName(mRef));
}

QString DNG::cameraProfileCalibrationIlluminant1() const
{
    return QString::fromUtf8(DNGLibrary::CVDNGGetCameraProfileCalibrationIlluminant1(mRef));
}

QString DNG::cameraProfileCalibrationIlluminant2() const
{
    return QString::fromUtf8(DNGLibrary::CVDNGGetCameraProfileCalibrationIlluminant2(mRef));
}

FolderItem DNG::fileLocation() const
{
    return location;
}

bool DNG::moveToFolder(const FolderItem &folder)
{
    if (location.isNull())
        return false;
    if (folder.isNull())
        throw NilObjectException("DNG.moveToFolder: folder");
    const FolderItem target = sameNameIn(folder, location);
    if (target.Exists())
        return false;
    unload();
    location.MoveFileTo(target);
    if (!target.Exists())
        return false;
    load(target);
    return true;
}

bool DNG::copyToFolder(const FolderItem &folder) const
{
    if (location.isNull() || folder.isNull() || !folder.Exists())
        return false;
    const FolderItem target = sameNameIn(folder, location);
    location.CopyFileTo(target);
    return target.Exists();
}

bool DNG::isEnabled() const
{
    if (location.isNull() || !location.Exists())
        return false;
    return location.Parent().Name().compare(QLatin1String("DisabledDNGProfiles"),
                                            Qt::CaseInsensitive)
        != 0;
}

PicturePtr DNG::getIcon() const
{
    return fileIcon;
}

void DNG::cameraProfileName(const QString &value)
{
    DNGLibrary::CVDNGSetCameraProfileName(mRef, value.toUtf8());
    Save();
}

void DNG::Save()
{
    // Without an open profile the library writes nothing and names nothing:
    // renaming the file would only hide it as ".dcp".
    if (location.isNull() || mRef <= 0)
        return;
    const QString fileName = cameraProfileName() + QStringLiteral(".dcp");
    if (location.Parent().Child(fileName).Exists())
        return;
    location.setName(fileName);
    DNGLibrary::CVDNGSaveToFile(mRef, Extensions::UnixPath(location));
    unload();
    load(location);
}
