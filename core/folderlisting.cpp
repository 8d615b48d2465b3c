#include "core/folderlisting.h"

#include <set>
#include <utility>

#include <sys/stat.h>

namespace Extensions {
namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

void collect(const FolderItem &folder, std::set<FolderIdentity> &visited, std::vector<FolderItem> &files)
{
    struct stat info {};
    if (::stat(folder.path().c_str(), &info) != 0 || !visited.insert({ info.st_dev, info.st_ino }).second)
        return;
    // Count() reads the folder; reading it once keeps a large folder's walk linear.
    const int count = folder.Count();
    for (int i = 1; i <= count; ++i) {
        const FolderItem item = folder.Item(i);
        // A link to a folder leads out of the tree: neither entered nor listed.
        if (!item.Directory())
            files.push_back(item);
        else if (!item.isLink())
            collect(item, visited, files);
    }
}

} // namespace

std::vector<FolderItem> recurseFolder(const FolderItem &folder)
{
    std::vector<FolderItem> files;
    if (folder.isNull() || !folder.Directory())
        return files;
    std::set<FolderIdentity> visited;
    collect(folder, visited, files);
    return files;
}

} // namespace Extensions
