// Replacing a file as a whole, its owner, permissions and extended
// attributes kept.
#include "framework/fileoperations.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "framework/filesteps.h"
#include "framework/temporaryfile.h"

namespace {

// Where a save writes, and the file it replaces (none when it makes a new one).
struct SaveTarget
{
    std::filesystem::path path;
    std::optional<struct stat> replaced;
};

std::optional<SaveTarget> saveTargetOf(const std::filesystem::path &target)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return SaveTarget { target, std::nullopt };
        return std::nullopt;
    }
    std::filesystem::path path = target;
    if (S_ISLNK(info.st_mode)) {
        // Fails for a link that dangles or loops.
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(target.c_str(), nullptr),
                                                                   &std::free);
        if (!resolved || ::stat(resolved.get(), &info) != 0)
            return std::nullopt;
        path = resolved.get();
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return SaveTarget { path, info };
}

// The bytes a size-then-fetch call such as listxattr answers; nothing on failure.
template<typename Query>
std::optional<std::vector<char>> queried(Query query)
{
    const ssize_t size = query(nullptr, 0);
    if (size < 0)
        return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(size));
    if (bytes.empty())
        return bytes;
    const ssize_t got = query(bytes.data(), bytes.size());
    if (got < 0)
        return std::nullopt;
    bytes.resize(size_t(got));
    return bytes;
}

// A value the new file already holds (a security label it inherited from
// its folder) is left alone rather than set again.
bool copyExtendedAttributes(const std::filesystem::path &from, int to)
{
    const char *source = from.c_str();
    const auto names = queried([source](char *buffer, size_t size) {
        return ::listxattr(source, buffer, size);
    });
    if (!names)
        return errno == ENOTSUP;
    for (const char *name = names->data(); name < names->data() + names->size();
         name += std::strlen(name) + 1) {
        const auto value = queried([source, name](char *buffer, size_t size) {
            return ::getxattr(source, name, buffer, size);
        });
        if (!value)
            return false;
        const auto held = queried([to, name](char *buffer, size_t size) {
            return ::fgetxattr(to, name, buffer, size);
        });
        if (held != value && ::fsetxattr(to, name, value->data(), value->size(), 0) != 0)
            return false;
    }
    return true;
}

void keepOwner(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    // Only a privileged process may give a file away; the group alone may still carry over.
    [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), old.st_gid);
}

// The permissions come after the owner, whose change may clear set-ID bits.
bool takeOverIdentity(int fd, const SaveTarget &target)
{
    keepOwner(fd, *target.replaced);
    return ::fchmod(fd, target.replaced->st_mode & 07777) == 0
        && copyExtendedAttributes(target.path, fd);
}

bool takePlace(const std::string &temporary, const SaveTarget &target)
{
    if (target.replaced)
        return ::rename(temporary.c_str(), target.path.c_str()) == 0;
    return FileOperations::moveNoReplace(temporary, target.path);
}

} // namespace

namespace FileOperations {

bool writeAtomically(const std::filesystem::path &target, std::string_view data, mode_t newFileMode,
                     const std::function<bool()> &stillCurrent)
{
    const std::optional<SaveTarget> destination = saveTargetOf(target);
    if (!destination)
        return false;
    const bool saved = FileSteps::writeThroughTemporaryFile(
        destination->path, destination->replaced ? 0600 : newFileMode & 07777,
        [&](int file) {
            return (!destination->replaced || takeOverIdentity(file, *destination))
                && writeAll(file, data.data(), data.size());
        },
        [&](const TemporaryFile &file) {
            return (!stillCurrent || stillCurrent()) && takePlace(file.path(), *destination);
        });
    if (saved)
        FileSteps::syncFolder(destination->path.parent_path());
    return saved;
}

} // namespace FileOperations
