// The items of one drag, read one at a time: the current item, and NextItem
// to step to the next. An item dragged from the file system carries a
// FolderItem; any other item (a web address, say) carries none.
#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QUrl>

#include "framework/folderitem.h"

class QMimeData;

class DragItem
{
public:
    // What the drop asked for, as DropObject hands it on.
    static constexpr int ActionDefault = 0;
    static constexpr int ActionCopy = 1;
    static constexpr int ActionMove = 2;
    static constexpr int ActionLink = 3;

    // One item per address, in the order the drag lists them; local file
    // addresses keep their raw name bytes.
    explicit DragItem(const QList<QUrl> &urls);
    // The addresses a drag carries (text/uri-list); none for other data.
    explicit DragItem(const QMimeData &data);

    // Whether the current item is a file-system item.
    bool FolderItemAvailable() const;
    // The current item's file-system item; the nil item when it has none.
    ::FolderItem FolderItem() const;
    // Steps to the next item; false, staying put, when there is none.
    bool NextItem();

    int count() const { return int(m_items.size()); }

private:
    std::vector<std::optional<::FolderItem>> m_items;
    size_t m_current = 0;
};
