/*
 * Sets up each fault kind in three stages. The constructor mounts a file system where the kind
 * needs one, arm() changes the target or the source just before the command, and lift(), also run
 * by the destructor, restores the target folder's mode. Changes to the source behind the program's
 * back go through changeBehindTheProgram with the matching OutsideChange. The permission kinds
 * hold a PermissionChecksForRoot from arm() until lift().
 */
#include "filefault.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>

#include "dcpwriter.h"
#include "ext4mount.h"
#include "outsidechange.h"
#include "permissionchecksforroot.h"
#include "testutil.h"
#include "tmpfsmount.h"

namespace {

// Room for a few small profiles.
constexpr long long mountSize = 1024 * 1024;
// `plain` must be shorter than this, since the padding is this length minus the stem and suffix.
constexpr size_t longNameLength = 250;

// SourceRewritten and every kind arm() does not pass here fall to RewrittenInPlace.
OutsideChange outsideChangeOf(FileFault::Kind kind)
{
    switch (kind) {
    case FileFault::SourceInodeReused:
        return OutsideChange::InodeReused;
    case FileFault::SourceInodeReusedSameSize:
        return OutsideChange::InodeReusedSameSize;
    case FileFault::SourceCopiedOver:
        return OutsideChange::CopiedOver;
    default:
        return OutsideChange::RewrittenInPlace;
    }
}

} // namespace

FileFault::FileFault(Kind kind, const std::filesystem::path &target, const std::filesystem::path &sourceFolder)
    : m_kind(kind), m_target(target)
{
    std::error_code error;
    std::filesystem::create_directories(target, error);
    // A mount hides what the folder already holds, so it must go on before the test writes
    // anything there.
    if (kind == OtherFileSystem || kind == FullFileSystem)
        m_mount = std::make_unique<TmpfsMount>(target, mountSize);
    // With no sourceFolder, the source is taken to lie in the target, so the ext4 file system goes
    // there.
    if (kind == SourceCopiedOver)
        m_sourceMount = std::make_unique<Ext4Mount>(sourceFolder.empty() ? target : sourceFolder);
}

FileFault::~FileFault()
{
    lift();
}

bool FileFault::available() const
{
    // These kinds need no mount, only root's permission checks made active.
    if (m_kind == ReadOnlyTarget || m_kind == WriteOnlyTarget)
        return PermissionChecksForRoot().active();
    if (m_sourceMount)
        return m_sourceMount->mounted();
    // Kinds with no mount at all can always be made.
    return !m_mount || m_mount->mounted();
}

std::string FileFault::fileName(const std::string &plain) const
{
    // For example, "a.dcp" gives stem "a" and suffix ".dcp"; a name with no dot is all stem with
    // an empty suffix.
    const size_t dot = plain.rfind('.');
    const std::string stem = plain.substr(0, dot);
    const std::string suffix = dot == std::string::npos ? std::string() : plain.substr(dot);
    switch (m_kind) {
    case LongName:
        // For example, "a.dcp" becomes "a", then 245 'L's, then ".dcp", 250 bytes in all.
        return stem + std::string(longNameLength - stem.size() - suffix.size(), 'L') + suffix;
    case NotUtf8Name:
        return stem + " caf\xe9" + suffix; // Latin-1
    default:
        return plain;
    }
}

void FileFault::arm(const std::filesystem::path &source, const std::string &targetName)
{
    switch (m_kind) {
    case NameTaken:
        // The occupant holds the name the command will use, so overwriting it would lose another
        // profile.
        writeFile(m_target / (targetName.empty() ? source.filename().native() : targetName), occupant());
        break;
    case ReadOnlyTarget:
    case WriteOnlyTarget:
        ::chmod(m_target.c_str(), m_kind == ReadOnlyTarget ? 0555 : 0300);
        m_checks = std::make_unique<PermissionChecksForRoot>();
        break;
    case SourceGone:
        std::filesystem::remove(source);
        break;
    // Writing beside the source and renaming puts a new file at its path in one step, so the name
    // is never missing.
    case SourceReplaced: {
        std::filesystem::path beside = source;
        beside += ".new";
        writeFile(beside, occupant());
        std::filesystem::rename(beside, source);
        break;
    }
    case SourceInodeReused:
    case SourceInodeReusedSameSize:
    case SourceCopiedOver:
    case SourceRewritten:
        if (!changeBehindTheProgram(source, outsideChangeOf(m_kind)))
            qFatal("cannot change %s behind the program's back", source.c_str());
        break;
    case FullFileSystem:
        m_mount->fill();
        break;
    default:
        break;
    }
}

void FileFault::lift()
{
    // Only the permission kinds set m_checks, so the destructor's call after an explicit lift()
    // does nothing.
    if (m_checks) {
        m_checks.reset();
        ::chmod(m_target.c_str(), 0755);
    }
}

bool FileFault::changesSource() const
{
    return m_kind == SourceReplaced || m_kind == SourceInodeReused || m_kind == SourceInodeReusedSameSize
        || m_kind == SourceCopiedOver || m_kind == SourceRewritten;
}

QByteArray FileFault::occupant()
{
    // Its fixed model and name make its bytes easy to recognise in an inventory's differences.
    return DcpWriter::profile(DcpWriter::LittleEndian, "Occupant Camera", "Occupant", 21).data();
}
