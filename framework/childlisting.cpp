#include "framework/childlisting.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <dirent.h>

#include "framework/filesystemsnapshot.h"

namespace {

// A few folders at a time: the two profile folders and whatever an import
// walks through.
constexpr size_t MaxListings = 16;

thread_local std::map<std::string, ChildListing, std::less<>> t_listings;

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

ChildListing *ChildListing::of(std::string_view folderPath)
{
    const unsigned snapshot = FileSystemSnapshot::current();
    auto kept = t_listings.find(folderPath);
    if (kept != t_listings.end() && snapshot != 0 && kept->second.m_checkedIn == snapshot)
        return &kept->second;

    const std::string folder(folderPath);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (kept != t_listings.end())
            t_listings.erase(kept);
        return nullptr;
    }
    if (kept == t_listings.end() || !kept->second.unchanged(info)) {
        ChildListing listing;
        if (!listing.read(folder)) {
            if (kept != t_listings.end())
                t_listings.erase(kept);
            return nullptr;
        }
        listing.m_device = info.st_dev;
        listing.m_inode = info.st_ino;
        listing.m_modified = info.st_mtim;
        listing.m_changed = info.st_ctim;
        if (kept == t_listings.end() && t_listings.size() >= MaxListings)
            t_listings.clear();
        kept = t_listings.insert_or_assign(folder, std::move(listing)).first;
    }
    kept->second.m_checkedIn = snapshot;
    return &kept->second;
}

void ChildListing::forgetAll()
{
    t_listings.clear();
}

ChildListing::Child *ChildListing::find(std::string_view name)
{
    const auto found = std::lower_bound(m_children.begin(), m_children.end(), name,
                                        [](const Child &child, std::string_view n) { return child.name < n; });
    return found != m_children.end() && found->name == name ? &*found : nullptr;
}

bool ChildListing::read(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            m_children.push_back({ entry->d_name, entry->d_type, false, std::nullopt });
    }
    ::closedir(dir);
    std::sort(m_children.begin(), m_children.end(),
              [](const Child &a, const Child &b) { return a.name < b.name; });
    return true;
}

bool ChildListing::unchanged(const struct stat &info) const
{
    return m_device == info.st_dev && m_inode == info.st_ino && sameTime(m_modified, info.st_mtim)
        && sameTime(m_changed, info.st_ctim);
}
