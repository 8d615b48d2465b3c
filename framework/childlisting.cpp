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

// The listings read in the snapshot in force.
thread_local std::map<std::string, std::shared_ptr<ChildListing>, std::less<>> t_listings;

} // namespace

std::shared_ptr<ChildListing> ChildListing::of(std::string_view folderPath)
{
    const bool inSnapshot = FileSystemSnapshot::current() != 0;
    if (inSnapshot) {
        if (const auto kept = t_listings.find(folderPath); kept != t_listings.end())
            return kept->second;
    }
    const std::string folder(folderPath);
    auto listing = std::make_shared<ChildListing>();
    if (!listing->read(folder))
        listing = nullptr;
    if (inSnapshot) {
        if (t_listings.size() >= MaxListings)
            t_listings.clear();
        t_listings.emplace(folder, listing);
    }
    return listing;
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
