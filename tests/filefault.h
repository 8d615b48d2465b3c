// One case of the file-safety fault matrix, made around a command that puts
// a profile file into a target folder (moves, copies, renames, saves). A
// suite builds its own table of cases from these kinds and checks each with
// a FileInventory.
//
// Order of use: construct before anything is written into the target (the
// two file-system kinds mount a small tmpfs on it), name the profile file
// with fileName(), arm() just before the command, and let the object die
// before the folders are removed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <QMetaType>

class Ext4Mount;
class PermissionChecksForRoot;
class TmpfsMount;

class FileFault
{
public:
    enum Kind {
        NoFault,
        NameTaken,       // another profile holds the name at the target
        ReadOnlyTarget,  // the target folder refuses writes, root included
        SourceGone,      // the source was deleted behind the program's back
        SourceReplaced,  // another profile took the source's name behind the program's back
        // Another profile took the source's name and its freed inode number
        // behind the program's back (see OutsideChange): of another size, or
        // of the same size and a modification time 1 ns later.
        SourceInodeReused,
        SourceInodeReusedSameSize,
        // The source removed, and another profile of its size copied to its
        // name keeping its times (cp -a), on an ext4 file system that gives
        // the freed inode number back: only the status-change time tells.
        SourceCopiedOver,
        SourceRewritten, // another program rewrote the source in place
        OtherFileSystem, // the target lies on another file system
        FullFileSystem,  // the target's file system has no room left
        LongName,        // the source's file name is 250 bytes long
        NotUtf8Name,     // the source's file name is not valid UTF-8
        WriteOnlyTarget, // the target folder takes files but refuses its listing (a drop box), root included
    };

    // Creates `target` when missing. `sourceFolder` holds the file the
    // command acts on, where that is not `target`; SourceCopiedOver mounts
    // its file system there.
    FileFault(Kind kind, const std::filesystem::path &target, const std::filesystem::path &sourceFolder = {});
    ~FileFault();
    FileFault(const FileFault &) = delete;
    FileFault &operator=(const FileFault &) = delete;

    Kind kind() const { return m_kind; }
    // False when this machine cannot make the fault (a mount needs root): skip the case.
    bool available() const;
    // The source's file name for this case: `plain` made 250 bytes long or
    // given a byte that is not UTF-8 for those two kinds, `plain` otherwise.
    std::string fileName(const std::string &plain) const;
    // Brings the fault on. `source` is the file the command will act on;
    // `targetName` is the name it should take at the target (its own name
    // when empty), which NameTaken gives to another profile.
    void arm(const std::filesystem::path &source, const std::string &targetName = {});
    // Takes a fault in the target's permissions away again, so that what
    // the command left there can be listed.
    void lift();

    // True for the kinds that leave at the source's path a file that is not
    // the profile the command was given: the command must refuse it as changed.
    bool changesSource() const;

    // The bytes of the profile that NameTaken puts at the target and
    // SourceReplaced in the source's place.
    static QByteArray occupant();

private:
    Kind m_kind;
    std::filesystem::path m_target;
    std::unique_ptr<TmpfsMount> m_mount;
    std::unique_ptr<Ext4Mount> m_sourceMount;
    std::unique_ptr<PermissionChecksForRoot> m_checks;
};

Q_DECLARE_METATYPE(FileFault::Kind)
