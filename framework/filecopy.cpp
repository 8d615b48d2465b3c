// Copies that never replace a file and never show a partial copy under the
// target's name.
#include "framework/fileoperations.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/filedescriptor.h"
#include "framework/filesteps.h"
#include "framework/temporaryfile.h"

namespace {

bool copyBytes(int from, int to)
{
    return FileOperations::readBlocks(
        from, [to](std::string_view block) { return FileOperations::writeAll(to, block.data(), block.size()); });
}

// How a copy through a file without a name ended. Unavailable: the file
// system has no such files or /proc cannot give one a name; no byte has been
// copied yet, and the copy takes another way.
enum class UnnamedCopy { Copied, Failed, Unavailable };

// The copy is made as a file without a name in the target's folder, which
// takes the name only once it is whole and on disk, and never another file's:
// whatever ends it midway, a crash included, it leaves nothing behind. `made`
// is its node.
UnnamedCopy copyAsUnnamedFile(int source, const std::filesystem::path &to, mode_t mode, std::optional<FileNode> &made)
{
    const std::filesystem::path folder = to.parent_path();
    FileDescriptor file(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!file.valid()) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return UnnamedCopy::Unavailable;
        return UnnamedCopy::Failed;
    }
    // Only /proc can give the file a name, where it is there and leads to it.
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    made = nodeOf(file.get());
    if (!made || nodeAt(AT_FDCWD, self) != made)
        return UnnamedCopy::Unavailable;
    if (!copyBytes(source, file.get()) || ::fsync(file.get()) != 0
        || ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) != 0
        || !FileSteps::keptOnceLasting(to, file.get()))
        return UnnamedCopy::Failed;
    if (!file.close()) {
        FileSteps::removeKeepingError(to.c_str());
        return UnnamedCopy::Failed;
    }
    return UnnamedCopy::Copied;
}

// The same through a hidden temporary file of a name of its own, which a
// crash midway leaves behind, locked until its writer has gone.
bool copyAsNamedFile(int source, const std::filesystem::path &to, mode_t mode, std::optional<FileNode> &made)
{
    return FileSteps::writeThroughTemporaryFile(
        to, mode, [source](int file) { return copyBytes(source, file); },
        [&to, &made](const TemporaryFile &copy) {
            made = nodeOf(copy.held());
            return made && FileOperations::moveNoReplace(copy.path(), to)
                && FileSteps::keptOnceLasting(to, copy.held());
        });
}

} // namespace

namespace FileOperations {

bool copyNoReplace(const std::filesystem::path &from, const std::filesystem::path &to, Links links)
{
    return copyNoReplaceAt(AT_FDCWD, from, to, links).has_value();
}

std::optional<FileNode> copyNoReplaceAt(int folder, const std::filesystem::path &from, const std::filesystem::path &to,
                                        Links links)
{
    struct stat info {};
    FileDescriptor source(openRegularFileAt(folder, from, info, links));
    if (!source.valid())
        return std::nullopt;
    const mode_t mode = info.st_mode & 07777;
    std::optional<FileNode> made;
    const UnnamedCopy unnamed = copyAsUnnamedFile(source.get(), to, mode, made);
    const bool copied = unnamed == UnnamedCopy::Unavailable ? copyAsNamedFile(source.get(), to, mode, made)
                                                            : unnamed == UnnamedCopy::Copied;
    return copied ? made : std::nullopt;
}

} // namespace FileOperations
