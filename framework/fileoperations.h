// Low-level file operations that never replace an existing destination. A
// move or copy that fails leaves errno saying why.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "framework/filenode.h"

namespace FileOperations {

// Renames or moves `from` to `to`; fails when `to` exists. Works across file
// systems for a regular file, by a verified copy that reaches the disk before
// the source is removed.
bool moveNoReplace(const std::filesystem::path &from, const std::filesystem::path &to);

// Whether a symbolic link in a path's last place is followed or refused.
enum class Links { Followed, Refused };

// Copies the regular file `from` to the new file `to`; fails when `to` exists
// and for anything but a regular file (a FIFO, a device, a socket, and a
// symbolic link unless `links` follows it to a regular file), which is never
// opened; errno is then ENOTSUP. A failed copy leaves nothing at `to`, and
// the name never shows a partial copy, not even after a crash midway; a copy
// made has reached the disk. A crash midway leaves nothing at all, except
// where the file system has no files without a name (O_TMPFILE) or /proc
// cannot name one: there, a hidden temporary file beside `to` (see
// TemporaryFile::removeLeftovers).
bool copyNoReplace(const std::filesystem::path &from, const std::filesystem::path &to,
                   Links links = Links::Refused);
// The same for `from` in the folder open as `folder`, looked up from there
// alone: a walk that holds the folder copies what it listed, whatever has
// been renamed above it since. Answers the node of the copy made, taken from
// the file written before it took the name `to`, so that no file put there
// since can pass for it; none where the copy failed.
std::optional<FileNode> copyNoReplaceAt(int folder, const std::filesystem::path &from, const std::filesystem::path &to,
                                        Links links);

// Replaces the regular file at `target` with `data` as a whole, or creates it
// when nothing is there. A symbolic link is followed and the file it leads to
// replaced; anything else (a folder, FIFO, device, socket, a link that dangles
// or loops) is refused and left as it is. The bytes go to a temporary file
// beside the file, reach the disk, and only then take its place, with its
// permissions, owner and group (as far as the process may set them) and its
// extended attributes; a new file gets `newFileMode`, narrowed by the umask.
// `stillCurrent`, asked right before that, can call the replacement off. Any
// failure (a full disk included) leaves `target` as it was and no temporary
// file behind. A file with several hard links is split off from the others.
bool writeAtomically(const std::filesystem::path &target, std::string_view data,
                     mode_t newFileMode = 0644, const std::function<bool()> &stillCurrent = {});

// A descriptor open for reading on the regular file at `path`, its status in
// `info`; -1 for anything else, with errno ENOTSUP for an item that is there
// but is no regular file (a symbolic link too, unless `links` follows it),
// which is never opened. The open never blocks, not on a FIFO or a device put
// in a file's place. A followed link that dangles or loops fails (ENOENT, ELOOP).
int openRegularFile(const std::filesystem::path &path, struct stat &info, Links links);
// The same for `path` in the folder open as `folder` (AT_FDCWD: the working folder).
int openRegularFileAt(int folder, const std::filesystem::path &path, struct stat &info, Links links);

// The whole of the regular file at `path`, a symbolic link followed; nothing
// for anything else, as for a missing file. Nothing either, with errno EFBIG,
// for a file of more than `sizeCap` bytes: refused by its size before any
// byte is read, and as soon as the read passes the cap, should the file grow
// meanwhile. Every file the program reads by itself is read this way, so that
// no special file can hold it up.
std::optional<std::string> readRegularFile(const std::filesystem::path &path,
                                           size_t sizeCap = std::numeric_limits<size_t>::max());

// Whole-buffer reads and writes that go on after interrupted or short calls.
bool readAll(int fd, void *data, size_t size);
bool writeAll(int fd, const void *data, size_t size);

// Reads `fd` to its end in blocks of at most ReadBlockSize bytes, going on
// after interrupted calls, and hands each block to `take`, which answers
// false to stop. True once the end is reached; false when a read fails
// (errno says why) or `take` stopped it (errno as `take` left it).
inline constexpr size_t ReadBlockSize = size_t(1) << 16;
bool readBlocks(int fd, const std::function<bool(std::string_view block)> &take);

} // namespace FileOperations
