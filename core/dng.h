// One profile file, held open in the profile library while the record lives.
// The record knows where its file lies, moves it between folders and gives
// the file the profile's name when the profile is saved. Records are shared
// (std::shared_ptr); the last owner's release closes the library handle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

#include "framework/fileidentity.h"
#include "framework/folderitem.h"
#include "framework/picture.h"

class DNG
{
public:
    // What became of a new name. Saved: the file has taken the name and
    // holds it. Otherwise the file keeps its bytes, and the record answers its
    // former name.
    // NameNotWritten alone leaves a change: the file could not take the name
    // back, so the record follows it to the new file name.
    enum class SaveResult {
        Saved,
        NameTaken,      // an item of the new file name lies beside the file
        NameTooLong,    // the file name would pass the file system's 255 bytes
        FileChanged,    // the file is gone, or another file lies in its place
        NotAProfile,    // the library could not read the file as a profile
        DiskFull,       // no room on the disk for the rename or the write
        NotWritten,     // the folder refused the rename, or the file system the write
        NameNotWritten, // the file took the new name but holds the old one
    };

    // What became of a move. FileChanged: the file at the record's path is
    // not the profile it last read or wrote (fileChanged), and stays as it is.
    // Refused: nothing moved for another reason (an item of the file's name
    // in the folder, a folder that refuses, a file that is gone).
    enum class MoveResult { Moved, Refused, FileChanged };

    // What became of a copy into a folder. NameTaken: an item of the file's
    // name lies there, and is left as it is. FileChanged: as for a move.
    // Refused: the copy failed and left nothing there.
    enum class ExportResult { Exported, NameTaken, FileChanged, Refused };

    explicit DNG(const FolderItem &file);
    virtual ~DNG();
    DNG(const DNG &) = delete;
    DNG &operator=(const DNG &) = delete;

    // Each getter asks the library afresh, also for a refused file.
    virtual QString cameraModel() const;
    virtual QString cameraProfileName() const;
    virtual QString cameraProfileCalibrationIlluminant1() const;
    virtual QString cameraProfileCalibrationIlluminant2() const;
    virtual FolderItem fileLocation() const;
    // Moves the file into `folder`, never over an item of its name there.
    // Not moved, the record stays open on its file where it lies.
    virtual MoveResult moveToFolder(const FolderItem &folder);
    // Moves the file to the trash; the handle stays open. Refused: errno
    // says why, a file that is gone among the reasons.
    virtual MoveResult moveToTrash();
    // Copies the file into `folder` under its own name, never over an item
    // there. Refused: errno says why.
    virtual ExportResult exportToFolder(const FolderItem &folder) const;
    // True when the file at the record's path is not the profile it last
    // read, moved or wrote: another file (even one given the same inode
    // number), or the same file rewritten, or given another mode or extended
    // attributes, by another program. What the list shows of the row is not
    // that file. False when no file lies there.
    virtual bool fileChanged() const;
    // False when the file is gone or lies in a folder named DisabledDNGProfiles.
    virtual bool isEnabled() const;
    // The 16 x 16 file icon; nullptr when the file did not exist at construction.
    virtual PicturePtr getIcon() const;
    // Takes the new name and saves at once; a name that did not reach the
    // file is dropped again.
    virtual SaveResult cameraProfileName(const QString &value);
    // Renames the file after the profile name, then writes the profile into
    // it, whole or not at all: a write that fails gives the file its old name
    // back, where that name is still free. Does nothing when an item of that
    // name already lies beside the file, when the library refused the file,
    // or when the file at its path is gone or changed (fileChanged).
    virtual SaveResult Save();

private:
    // Opens `file` in the library and takes its identity.
    void load(const FolderItem &file);
    // Opens `file` in the library; the identity stays the one last taken.
    void open(const FolderItem &file);
    void unload();

    // The identity of the file at the record's path, where it is still the
    // file last checked (same device and inode): the program's own rename,
    // link or unlink moves its status-change time.
    void retakeIdentity();

    int32_t m_ref = 0;
    FolderItem m_location;
    // The file that load() handed to the library, as it was then or as the
    // record's own rename, move or save left it.
    std::optional<FileIdentity> m_openedFile;
    PicturePtr m_fileIcon;
};

using DNGPtr = std::shared_ptr<DNG>;
