// A file to copy, reached by its path or by its name in an open folder.
#pragma once

#include <filesystem>
#include <optional>

#include <QString>

#include "framework/filenode.h"
#include "framework/folderitem.h"

class FoundFile
{
public:
    // The file at the item's path.
    explicit FoundFile(const FolderItem &item);
    // The file of the item's name in the folder open as `folder`, which must
    // stay open while this lives. The path is only shown: it may run past
    // the system's path limit, and the folders it names may have been
    // renamed or replaced since the folder was opened.
    FoundFile(int folder, const FolderItem &item);
    // A copy could outlive the folder's descriptor and read through one closed or reused.
    FoundFile(const FoundFile &) = delete;
    FoundFile &operator=(const FoundFile &) = delete;

    const FolderItem &item() const { return m_item; }
    QString Name() const { return m_item.Name(); }
    // Of the file a copy reads.
    std::optional<FileNode> node() const;
    // As FolderItem::CopyFileTo, answering the node of the copy made (see
    // FileOperations::copyNoReplaceAt); none where it failed.
    std::optional<FileNode> CopyFileTo(const FolderItem &destination) const;

private:
    int m_folder;
    std::filesystem::path m_lookup; // what opens it from m_folder
    FolderItem m_item;
};
