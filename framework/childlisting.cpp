#include "framework/childlisting.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <dirent.h>
#include <fcntl.h>

#include "framework/filesystemsnapshot.h"

namespace {

// A few folders at a time: the two profile folders and whatever an import
// walks through.
constexpr size_t MaxListings = 16;

// The listings kept for snapshots.
thread_local std::map<std::string, std::shared_ptr<ChildListing>, std::less<>> t_listings;

} // namespace

std::shared_ptr<ChildListing> ChildListing::of(std::string_view folderPath)
{
    const unsigned snapshot = FileSystemSnapshot::current();
    if (snapshot != 0) {
        if (const auto kept = t_listings.find(folderPath); kept != t_listings.end()) {
            ChildListing &listing = *kept->second;
            if (listing.m_snapshot == snapshot || (listing.m_watch && listing.m_watch->unchanged())) {
                listing.m_snapshot = snapshot;
                return kept->second;
            }
            t_listings.erase(kept);
        }
    }
    // Room is made first: dropping the listings ends their watches.
    if (snapshot != 0 && t_listings.size() >= MaxListings)
        forgetAll();
    const std::string folder(folderPath);
    auto listing = std::make_shared<ChildListing>();
    if (!listing->read(folder))
        return nullptr;
    if (snapshot != 0) {
        listing->m_snapshot = snapshot;
        t_listings.emplace(folder, listing);
    }
    return listing;
}

void ChildListing::forgetAll()
{
    t_listings.clear();
    FolderWatch::stopAll();
}

ChildListing::Child *ChildListing::find(std::string_view name)
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : &m_children[found->second];
}

bool ChildListing::read(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Watched before it is read: a change while reading shows as a change.
    if (FileSystemSnapshot::current() != 0)
        m_watch = FolderWatch::start(fd, folder);
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            m_children.push_back({ entry->d_name, entry->d_type, false, std::nullopt });
    }
    ::closedir(dir);
    std::sort(m_children.begin(), m_children.end(),
              [](const Child &a, const Child &b) { return a.name < b.name; });
    m_index.reserve(m_children.size());
    for (size_t i = 0; i < m_children.size(); ++i)
        m_index.emplace(m_children[i].name, i);
    return true;
}
