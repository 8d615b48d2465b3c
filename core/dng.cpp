#include "core/dng.h"

#include <cerrno>

#include <QFile>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QPainter>

#include "core/dnglibrary.h"
#include "core/errors.h"
#include "core/unixpath.h"
#include "framework/trash.h"

namespace {

// The longest file name, in bytes, that the file systems in use take.
constexpr qsizetype MaxFileNameBytes = 255;

// The desktop's generic file icon at 16 x 16. Any small icon of the file will
// do, and this one needs no look-up of the file's type (from its name and
// content, through the shared MIME database), which would cost more than
// reading the profile.
QImage genericFileIcon()
{
    const PicturePtr drawn = Picture::NewPicture(16, 16, 32);
    QPainter painter(&drawn->image());
    painter.drawPixmap(0, 0, QFileIconProvider().icon(QAbstractFileIconProvider::File).pixmap(16, 16));
    painter.end();
    return drawn->image();
}

// The file's icon; nullptr when the file does not exist. Every record gets
// its own picture; the pictures share one image until one is drawn into.
PicturePtr makeIcon(const FolderItem &file)
{
    if (!file.Exists())
        return nullptr;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Picture::NewPicture(16, 16, 32);
    static const QImage icon = genericFileIcon();
    return std::make_shared<Picture>(icon);
}

// The identity of the file at `file`, a link followed, as the library opens it.
std::optional<FileIdentity> identityOf(const FolderItem &file)
{
    return identityAt(file.path().c_str());
}

// Why the file system refused the record's own rename, by the errno it left.
DNG::SaveResult notRenamed(int error)
{
    return error == ENOSPC || error == EDQUOT ? DNG::SaveResult::DiskFull : DNG::SaveResult::NotWritten;
}

// Why the library wrote nothing, as its answer tells.
DNG::SaveResult notSaved(DNGLibrary::SaveResult saved)
{
    switch (saved) {
    case DNGLibrary::SaveResult::FileChanged:
        return DNG::SaveResult::FileChanged;
    case DNGLibrary::SaveResult::DiskFull:
        return DNG::SaveResult::DiskFull;
    case DNGLibrary::SaveResult::Saved:
    case DNGLibrary::SaveResult::NotWritten:
        break;
    }
    return DNG::SaveResult::NotWritten;
}

} // namespace

DNG::DNG(const FolderItem &file)
{
    load(file);
    m_fileIcon = makeIcon(file);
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
    // Taken before the library opens the file: a file put in its place in
    // between differs, and Save refuses it.
    m_openedFile = identityOf(file);
    open(file);
}

void DNG::retakeIdentity()
{
    const std::optional<FileIdentity> atPath = identityOf(m_location);
    if (atPath && m_openedFile && atPath->sameFile(*m_openedFile))
        m_openedFile = atPath;
}

void DNG::open(const FolderItem &file)
{
    m_ref = DNGLibrary::CVDNGCreate(Extensions::UnixPath(file));
    m_location = file;
}

void DNG::unload()
{
    if (m_ref > 0) {
        DNGLibrary::CVDNGDelete(m_ref);
        m_ref = 0;
    }
}

QString DNG::cameraModel() const
{
    return DNGLibrary::CVDNGGetCameraModel(m_ref);
}

QString DNG::cameraProfileName() const
{
    return DNGLibrary::CVDNGGetCameraProfileName(m_ref);
}

QString DNG::cameraProfileCalibrationIlluminant1() const
{
    return DNGLibrary::CVDNGGetCameraProfileCalibrationIlluminant1(m_ref);
}

QString DNG::cameraProfileCalibrationIlluminant2() const
{
    return DNGLibrary::CVDNGGetCameraProfileCalibrationIlluminant2(m_ref);
}

FolderItem DNG::fileLocation() const
{
    return m_location;
}

DNG::MoveResult DNG::moveToFolder(const FolderItem &folder)
{
    if (m_location.isNull())
        return MoveResult::Refused;
    if (folder.isNull())
        throw NilObjectException("DNG.moveToFolder: folder");
    if (fileChanged())
        return MoveResult::FileChanged;
    const FolderItem target = folder.ChildNamedAs(m_location);
    if (target.Exists())
        return MoveResult::Refused;
    unload();
    // Only the move's own answer tells that the file now at the target is this
    // one: a file that took the name since the look above makes it refuse.
    // Refused or failed, the record opens its file again where it still lies;
    // a link and unlink that came to nothing moved its status-change time,
    // while a file another program put in its place meanwhile is still told.
    // Moved, it takes the file's identity afresh: a move across file systems
    // makes a new file.
    if (!m_location.MoveFileTo(target)) {
        retakeIdentity();
        open(m_location);
        return MoveResult::Refused;
    }
    load(target);
    return MoveResult::Moved;
}

DNG::MoveResult DNG::moveToTrash()
{
    if (fileChanged())
        return MoveResult::FileChanged;
    if (Trash::moveToTrash(m_location.path()))
        return MoveResult::Moved;
    const int error = errno;
    retakeIdentity();
    errno = error;
    return MoveResult::Refused;
}

DNG::ExportResult DNG::exportToFolder(const FolderItem &folder) const
{
    if (folder.isNull())
        throw NilObjectException("DNG.exportToFolder: folder");
    const FolderItem target = folder.ChildNamedAs(m_location);
    if (target.Exists())
        return ExportResult::NameTaken;
    if (fileChanged())
        return ExportResult::FileChanged;
    return m_location.CopyFileTo(target) ? ExportResult::Exported : ExportResult::Refused;
}

bool DNG::fileChanged() const
{
    if (m_location.isNull())
        return false;
    const auto atPath = identityOf(m_location);
    return atPath && atPath != m_openedFile;
}

bool DNG::isEnabled() const
{
    if (m_location.isNull() || !m_location.Exists())
        return false;
    return m_location.Parent().Name().compare(QLatin1String("DisabledDNGProfiles"),
                                            Qt::CaseInsensitive)
        != 0;
}

PicturePtr DNG::getIcon() const
{
    return m_fileIcon;
}

DNG::SaveResult DNG::cameraProfileName(const QString &value)
{
    const QByteArray held = cameraProfileName().toUtf8();
    DNGLibrary::CVDNGSetCameraProfileName(m_ref, value.toUtf8());
    const SaveResult result = Save();
    // The list shows what the record answers: never a name the file does not hold.
    if (result != SaveResult::Saved)
        DNGLibrary::CVDNGSetCameraProfileName(m_ref, held);
    return result;
}

DNG::SaveResult DNG::Save()
{
    // Without an open profile the library writes nothing and names nothing:
    // renaming the file would only hide it as ".dcp".
    if (m_location.isNull())
        return SaveResult::FileChanged;
    if (m_ref <= 0)
        return m_location.Exists() ? SaveResult::NotAProfile : SaveResult::FileChanged;
    const QString fileName = cameraProfileName() + QStringLiteral(".dcp");
    if (QFile::encodeName(fileName).size() > MaxFileNameBytes)
        return SaveResult::NameTooLong;
    const FolderItem renamed = m_location.Parent().Child(fileName);
    if (renamed.Exists())
        return SaveResult::NameTaken;
    // Another file put at the profile's path, or the profile's file changed by
    // another program since the record read it, is not what the list shows:
    // it is neither renamed, not even for a moment, nor written.
    if (identityOf(m_location) != m_openedFile)
        return SaveResult::FileChanged;
    // From here on the record's own renames move the file's status-change
    // time: the file it renamed is still the profile's, unless the library
    // found another in its place.
    const FolderItem original = m_location;
    if (!m_location.setName(fileName)) {
        const int error = errno;
        retakeIdentity();
        if (renamed.Exists())
            return SaveResult::NameTaken;
        return original.Exists() ? notRenamed(error) : SaveResult::FileChanged;
    }
    const DNGLibrary::SaveResult saved = DNGLibrary::CVDNGSaveToFile(m_ref, Extensions::UnixPath(m_location));
    if (saved != DNGLibrary::SaveResult::Saved) {
        // Whole or nothing: the file takes its old name back, also when
        // another file was put in the profile's place since the look above.
        // Where another item took the old name meanwhile, the record stays
        // with the file under its new name.
        const bool nameBack = m_location.MoveFileTo(original);
        if (nameBack)
            m_location = original;
        if (saved != DNGLibrary::SaveResult::FileChanged)
            retakeIdentity();
        return nameBack ? notSaved(saved) : SaveResult::NameNotWritten;
    }
    unload();
    load(m_location);
    return SaveResult::Saved;
}
