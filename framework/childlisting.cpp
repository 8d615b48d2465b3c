#include "framework/childlisting.h"

#include <cerrno>
#include <map>
#include <utility>

#include <fcntl.h>

#include "framework/filedescriptor.h"
#include "framework/filesystemsnapshot.h"
#include "framework/folderentries.h"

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
    const int error = errno;
    t_listings.clear();
    FolderWatch::stopAll();
    errno = error;
}

ChildListing::Child *ChildListing::find(std::string_view name)
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : &m_children[found->second];
}

bool ChildListing::read(const std::string &folder)
{
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return false;
    // Watched before it is read: a change while reading shows as a change.
    if (FileSystemSnapshot::current() != 0)
        m_watch = FolderWatch::start(fd.get(), folder);
    // A reading cut short keeps what it read.
    std::vector<FolderEntry> entries;
    if (!readFolderEntries(fd.get(), entries) && entries.empty())
        return false;
    m_children.reserve(entries.size());
    for (FolderEntry &entry : entries)
        m_children.push_back({ std::move(entry.name), entry.type, false, std::nullopt });
    m_index.reserve(m_children.size());
    for (size_t i = 0; i < m_children.size(); ++i)
        m_index.emplace(m_children[i].name, i);
    return true;
}
