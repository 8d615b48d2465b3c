/*
 * Stores the list's rows as a vector of rows, each holding one cell per column, a selected flag
 * and an optional picture, and serves them to a Qt table view. Rows appended with append() stay
 * hidden from the view, because rowCount() reports only m_exposed, until expose() announces them
 * in one insertion. Selection is kept in the rows, with m_selectedCount tracking it. reorder()
 * permutes rows and moves the view's persistent indexes with them. mimeData() turns dragged rows
 * into URLs through rowUrl.
 */
#include "framework/listboxmodel.h"

#include <algorithm>

#include <QFont>
#include <QMimeData>

#include "framework/listbox.h"

ListboxModel::ListboxModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

bool ListboxModel::contains(int row, int column) const
{
    // Checks against count() rather than m_exposed, so rows not yet exposed can still be read and
    // written from code.
    return row >= 0 && row < count() && column >= 0 && column < m_columns;
}

const ListboxModel::Cell &ListboxModel::cell(int row, int column) const
{
    static const Cell none;
    // Out-of-range reads get one shared default cell, so they see empty text and default flags.
    return contains(row, column) ? m_rows[size_t(row)].cells[size_t(column)] : none;
}

void ListboxModel::append(const QString &text)
{
    // No insert signals are emitted here; the view learns of the row only when expose() runs.
    Row &row = m_rows.emplace_back();
    row.cells.resize(size_t(m_columns));
    // front() needs at least one column, which setColumns keeps by clamping to 1.
    row.cells.front().text = text;
}

void ListboxModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_exposed = 0;
    m_selectedCount = 0;
    m_pixmaps.clear();
    endResetModel();
}

void ListboxModel::expose()
{
    if (!hasHiddenRows())
        return;
    // For example, with 3 rows exposed and 5 stored, this announces rows 3 to 4, and m_exposed
    // becomes 5.
    beginInsertRows({}, m_exposed, count() - 1);
    m_exposed = count();
    endInsertRows();
}

void ListboxModel::changed(int row, int column)
{
    // A row not yet exposed has no index in the view; the view reads its current data once the row
    // is exposed.
    if (row < m_exposed) {
        const QModelIndex at = index(row, column);
        emit dataChanged(at, at);
    }
}

void ListboxModel::setPicture(int row, const PicturePtr &picture)
{
    m_rows[size_t(row)].picture = picture;
    changed(row, 0);
}

void ListboxModel::setColumns(int count)
{
    beginResetModel();
    // A model reset is used because every row's cell vector is resized, possibly dropping cells.
    m_columns = std::max(1, count);
    for (Row &row : m_rows)
        row.cells.resize(size_t(m_columns));
    endResetModel();
}

void ListboxModel::setHeading(int column, const QString &text)
{
    // Pads with empty headings so that any column up to `column` can be indexed.
    while (m_headings.size() <= column)
        m_headings.append(QString());
    m_headings[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListboxModel::reorder(const std::vector<int> &order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // order lists old row numbers in their new order, and position is its inverse. For order
    // {2,0,1}, the new rows are old 2, 0 and 1, and position becomes {1,2,0}, so an index on old
    // row 0 moves to row 1.
    std::vector<int> position(order.size());
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        position[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
    }
    // Rows past the end of order keep their relative places at the end.
    for (size_t i = order.size(); i < m_rows.size(); ++i)
        sorted.push_back(std::move(m_rows[i]));
    m_rows = std::move(sorted);

    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &at : from)
        to.append(index(position[size_t(at.row())], at.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool ListboxModel::select(int row, bool on)
{
    bool &selected = m_rows[size_t(row)].selected;
    // Answers whether anything changed, and keeps m_selectedCount in step only on a real change.
    if (selected == on)
        return false;
    selected = on;
    m_selectedCount += on ? 1 : -1;
    return true;
}

bool ListboxModel::deselectAll()
{
    // The counter lets a list with nothing selected skip the walk over every row.
    if (m_selectedCount == 0)
        return false;
    for (Row &row : m_rows)
        row.selected = false;
    m_selectedCount = 0;
    return true;
}

int ListboxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_exposed;
}

int ListboxModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QPixmap ListboxModel::pixmap(const PicturePtr &picture) const
{
    // The cache is keyed by the picture's address, and each entry also holds the PicturePtr beside
    // its pixmap; clear() empties the cache.
    auto found = m_pixmaps.find(picture.get());
    if (found == m_pixmaps.end())
        found = m_pixmaps.emplace(picture.get(), std::pair(picture, QPixmap::fromImage(picture->drawable()))).first;
    return found->second.second;
}

QVariant ListboxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const Cell &at = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return at.text;
    case Qt::CheckStateRole:
        // Only check-box cells answer a check state, so other cells show no box.
        if (at.type == Listbox::TypeCheckbox)
            return at.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole:
        // A font is answered only when a style is set; otherwise the view's own font is used.
        if (at.bold || at.italic) {
            QFont font;
            font.setBold(at.bold);
            font.setItalic(at.italic);
            return font;
        }
        return {};
    case Qt::DecorationRole:
        if (const PicturePtr &picture = row(index.row()).picture; picture && index.column() == 0)
            return pixmap(picture);
        return {};
    default:
        return {};
    }
}

bool ListboxModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return false;
    Cell &at = m_rows[size_t(index.row())].cells[size_t(index.column())];
    // Check-box cells take only a check state and text cells only text; any other pair is refused.
    if (role == Qt::CheckStateRole && at.type == Listbox::TypeCheckbox) {
        at.checked = value.value<Qt::CheckState>() == Qt::Checked;
    } else if (role == Qt::EditRole && at.type != Listbox::TypeCheckbox) {
        // An edit that leaves the text unchanged succeeds without emitting either signal.
        if (at.text == value.toString())
            return true;
        at.text = value.toString();
    } else {
        return false;
    }
    emit dataChanged(index, index);
    // userChanged is emitted only here, that is, for changes that come through the view.
    emit userChanged(index.row(), index.column());
    return true;
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    flags |= cell(index.row(), index.column()).type == Listbox::TypeCheckbox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    if (m_dragEnabled)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QVariant ListboxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return heading(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QStringList ListboxModel::mimeTypes() const
{
    return { QStringLiteral("text/uri-list") };
}

QMimeData *ListboxModel::mimeData(const QModelIndexList &indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex &at : indexes)
        rows.push_back(at.row());
    // The view passes one index per cell, so rows are sorted and deduplicated, which gives each
    // row one URL, in row order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<QUrl> urls;
    for (const int row : rows) {
        if (const QUrl url = rowUrl ? rowUrl(row) : QUrl(); !url.isEmpty())
            urls.append(url);
    }
    // Rows without a URL are skipped; if none has one, a null result carries nothing.
    if (urls.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions ListboxModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
