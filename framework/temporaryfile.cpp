#include "framework/temporaryfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/fileoperations.h"

namespace {

constexpr std::string_view Tag = ".velmora-";
constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t RandomLength = 6;

// A temporary file of `file` is named "." + its name + Tag + six letters,
// the name cut short where the whole would pass the limit on a name's
// length; it need not be text. This is what comes before Tag.
std::string stemOf(const std::filesystem::path &file)
{
    constexpr size_t Decoration = Tag.size() + RandomLength;
    std::string stem = "." + file.filename().native();
    stem.resize(std::min(stem.size(), size_t(NAME_MAX) - Decoration));
    return stem;
}

std::string randomPathFor(const std::filesystem::path &file)
{
    static std::mt19937 random { std::random_device {}() };
    std::string name = stemOf(file) + std::string(Tag);
    for (size_t i = 0; i < RandomLength; ++i)
        name += Letters[random() % Letters.size()];
    return (file.parent_path() / name).native();
}

// A name of the pattern; of `file`'s temporary files only, unless `file` is empty.
bool isTemporaryName(std::string_view name, const std::filesystem::path &file)
{
    if (name.size() < 2 + Tag.size() + RandomLength || name.front() != '.')
        return false;
    const std::string_view stem = name.substr(0, name.size() - RandomLength - Tag.size());
    const std::string_view drawn = name.substr(name.size() - RandomLength);
    return name.substr(stem.size(), Tag.size()) == Tag
        && std::all_of(drawn.begin(), drawn.end(),
                       [](char c) { return Letters.find(c) != std::string_view::npos; })
        && (file.empty() || stem == stemOf(file));
}

// A start-up cleaning in another process may open the new file between its
// making and its lock: then the lock is taken, or the name already gone. A
// file system without locks still gets its file, unlocked.
bool lockedUnderItsName(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// Made by open() so that `mode` is narrowed by the process's umask as for
// any new file.
int createLocked(const std::filesystem::path &file, mode_t mode, std::string &path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = randomPathFor(file);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return -1;
        if (fd >= 0 && lockedUnderItsName(fd))
            return fd;
        if (fd >= 0)
            ::close(fd);
    }
    return -1;
}

std::vector<std::string> temporaryNamesIn(const std::filesystem::path &folder, const std::filesystem::path &file)
{
    std::vector<std::string> names;
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return names;
    while (const dirent *entry = ::readdir(listing)) {
        if (isTemporaryName(entry->d_name, file))
            names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

void removeIfLeftover(const std::filesystem::path &file)
{
    struct stat opened {};
    FileDescriptor fd(FileOperations::openRegularFile(file, opened, FileOperations::Links::Refused));
    if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // The name may have passed to another file since it was opened.
    struct stat named {};
    if (::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(file.c_str());
}

} // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path &file, mode_t mode)
    : m_file(createLocked(file, mode, m_path))
    , m_lock(m_file.valid() ? ::fcntl(m_file.get(), F_DUPFD_CLOEXEC, 0) : -1)
{
    if (m_file.valid() && !m_lock.valid()) {
        ::unlink(m_path.c_str());
        m_file.close();
    }
}

void TemporaryFile::removeLeftovers(const std::filesystem::path &folder, const std::filesystem::path &file)
{
    for (const std::string &name : temporaryNamesIn(folder, file))
        removeIfLeftover(folder / name);
}
