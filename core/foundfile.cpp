/*
 * Pairs the file a copy reads with the item shown for it, looking the file up either by its full
 * path or by its name in an open folder.
 */
#include "core/foundfile.h"

#include <fcntl.h>

#include "framework/childlisting.h"
#include "framework/fileoperations.h"

// AT_FDCWD makes the lookup take m_lookup as a path of its own, a relative one from the working
// directory.
FoundFile::FoundFile(const FolderItem &item) : m_folder(AT_FDCWD), m_lookup(item.path()), m_item(item) {}

FoundFile::FoundFile(int folder, const FolderItem &item)
    : m_folder(folder), m_lookup(item.path().filename()), m_item(item)
{
}

std::optional<FileNode> FoundFile::node() const
{
    return nodeAt(m_folder, m_lookup);
}

std::optional<FileNode> FoundFile::CopyFileTo(const FolderItem &destination) const
{
    if (m_item.isNull() || destination.isNull())
        return std::nullopt;
    const std::optional<FileNode> made = FileOperations::copyNoReplaceAt(m_folder, m_lookup, destination.path(),
                                                                         FileOperations::Links::Followed);
    // What the program changes, it sees at once.
    ChildListing::forgetAll();
    return made;
}
