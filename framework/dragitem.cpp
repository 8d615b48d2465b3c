/*
 * Holds one slot per dragged address, empty where it names no file, and walks them by index.
 */
#include "framework/dragitem.h"

#include <QMimeData>

DragItem::DragItem(const QList<QUrl> &urls)
{
    m_items.reserve(size_t(urls.size()));
    for (const QUrl &url : urls) {
        ::FolderItem item = ::FolderItem::fromFileUrl(url);
        // An empty slot keeps positions aligned with the drag's order.
        m_items.push_back(item.isNull() ? std::nullopt : std::optional(std::move(item)));
    }
}

DragItem::DragItem(const QMimeData &data)
    : DragItem(data.hasUrls() ? data.urls() : QList<QUrl>())
{
}

bool DragItem::FolderItemAvailable() const
{
    // Also false for an empty drag, where index 0 lies past the end.
    return m_current < m_items.size() && m_items[m_current].has_value();
}

::FolderItem DragItem::FolderItem() const
{
    return FolderItemAvailable() ? *m_items[m_current] : ::FolderItem();
}

bool DragItem::NextItem()
{
    if (m_current + 1 >= m_items.size())
        return false;
    ++m_current;
    return true;
}
