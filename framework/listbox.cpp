#include "framework/listbox.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include <QCollator>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "framework/celleditor.h"
#include "framework/dragitem.h"
#include "framework/focusring.h"
#include "framework/keystring.h"
#include "framework/listboxdelegate.h"
#include "framework/listboxmodel.h"
#include "framework/namecollation.h"

namespace {

int dragAction(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DragItem::ActionCopy;
    case Qt::MoveAction: return DragItem::ActionMove;
    case Qt::LinkAction: return DragItem::ActionLink;
    default: return DragItem::ActionDefault;
    }
}

// Each row's key for one sort, made when a comparison first needs it: a
// sort makes n keys, where making them in each comparison would cost
// n log n.
template<typename Key, typename Make>
auto rowKeys(int rows, Make make)
{
    std::vector<std::optional<Key>> keys(static_cast<size_t>(rows));
    return [keys = std::move(keys), make](int row) mutable -> const Key & {
        std::optional<Key> &slot = keys[static_cast<size_t>(row)];
        if (!slot)
            slot = make(row);
        return *slot;
    };
}

} // namespace

Listbox::Listbox(QWidget *parent)
    : QTableView(parent)
    , m_model(new ListboxModel(this))
    , m_delegate(new ListboxDelegate(*this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setDragDropMode(NoDragDrop);
    setDefaultDropAction(Qt::CopyAction);

    // Every row the same height, so no row is ever measured.
    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    m_automaticRowHeight = rows->defaultSectionSize();

    QHeaderView *heading = horizontalHeader();
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    heading->setSectionsClickable(true);
    heading->setSortIndicatorShown(true);
    heading->setSortIndicator(-1, Qt::AscendingOrder);
    connect(heading, &QHeaderView::sortIndicatorChanged, this, [this](int column) {
        if (column >= 0)
            sortRows();
    });

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Listbox::selectionChangedInView);
    connect(m_model, &ListboxModel::userChanged, this, [this](int row, int column) {
        if (CellAction)
            CellAction(row, column);
    });
    m_model->rowUrl = [this](int row) {
        const ::FolderItem file = RowFolderItem ? RowFolderItem(row) : ::FolderItem();
        return file.isNull() ? QUrl() : file.fileUrl();
    };
    applyScrollBars();
}

Listbox::~Listbox() = default;

void Listbox::RemoveHandlers()
{
    static_cast<ListboxEvents &>(*this) = ListboxEvents();
    if (CellEditor *editor = ActiveCell())
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---- Rows and cells

void Listbox::AddRow(const QString &text)
{
    m_model->append(text);
    m_lastIndex = m_model->count() - 1;
    m_sortPending = HeadingIndex() >= 0;
    scheduleSettle();
}

int Listbox::LastIndex() const
{
    return m_lastIndex;
}

int Listbox::ListCount() const
{
    return m_model->count();
}

void Listbox::DeleteAllRows()
{
    const bool hadSelection = m_model->selectedCount() > 0;
    m_model->clear();
    m_lastIndex = -1;
    m_sortPending = false;
    m_selectionPending = false;
    if (hadSelection)
        raiseChange();
}

QString Listbox::Cell(int row, int column) const
{
    return m_model->cell(row, column).text;
}

void Listbox::Cell(int row, int column, const QString &text)
{
    m_model->change(row, column, [&](ListboxModel::Cell &cell) { cell.text = text; });
}

int Listbox::CellType(int row, int column) const
{
    return m_model->cell(row, column).type;
}

void Listbox::CellType(int row, int column, int type)
{
    m_model->change(row, column, [&](ListboxModel::Cell &cell) { cell.type = type; });
}

bool Listbox::CellCheck(int row, int column) const
{
    return m_model->cell(row, column).checked;
}

void Listbox::CellCheck(int row, int column, bool checked)
{
    m_model->change(row, column, [&](ListboxModel::Cell &cell) { cell.checked = checked; });
}

QVariant Listbox::CellTag(int row, int column) const
{
    return m_model->cell(row, column).tag;
}

void Listbox::CellTag(int row, int column, const QVariant &tag)
{
    m_model->change(row, column, [&](ListboxModel::Cell &cell) { cell.tag = tag; });
}

bool Listbox::CellBold(int row, int column) const
{
    return m_model->cell(row, column).bold;
}

void Listbox::CellBold(int row, int column, bool on)
{
    m_model->change(row, column, [&](ListboxModel::Cell &cell) { cell.bold = on; });
}

bool Listbox::CellItalic(int row, int column) const
{
    return m_model->cell(row, column).italic;
}

void Listbox::CellItalic(int row, int column, bool on)
{
    m_model->change(row, column, [&](ListboxModel::Cell &cell) { cell.italic = on; });
}

PicturePtr Listbox::RowPicture(int row) const
{
    return m_model->contains(row, 0) ? m_model->row(row).picture : nullptr;
}

void Listbox::RowPicture(int row, const PicturePtr &picture)
{
    if (m_model->contains(row, 0))
        m_model->setPicture(row, picture);
}

void Listbox::InvalidateCell(int row, int column)
{
    if (m_model->contains(row, column) && row < m_model->rowCount())
        update(m_model->index(row, column));
}

void Listbox::Refresh(bool)
{
    viewport()->update();
}

// ---- Columns and heading

int Listbox::ColumnCount() const
{
    return m_model->columns();
}

void Listbox::ColumnCount(int count)
{
    m_model->setColumns(count);
    // The reset cleared the view's selection; the rows still hold theirs.
    m_selectionPending = m_model->selectedCount() > 0;
    scheduleSettle();
    applyColumnWidths();
}

void Listbox::ColumnWidths(const QString &widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

bool Listbox::ColumnsResizable() const
{
    return horizontalHeader()->sectionResizeMode(0) == QHeaderView::Interactive;
}

void Listbox::ColumnsResizable(bool on)
{
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

QString Listbox::Heading(int column) const
{
    return m_model->heading(column);
}

void Listbox::Heading(int column, const QString &text)
{
    if (column >= 0)
        m_model->setHeading(column, text);
}

bool Listbox::HasHeading() const
{
    return !horizontalHeader()->isHidden();
}

void Listbox::HasHeading(bool on)
{
    horizontalHeader()->setVisible(on);
}

int Listbox::HeadingIndex() const
{
    return horizontalHeader()->sortIndicatorSection();
}

void Listbox::HeadingIndex(int column)
{
    column = column >= 0 && column < ColumnCount() ? column : -1;
    if (column == HeadingIndex()) {
        if (column >= 0)
            sortRows();
        return;
    }
    horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

// ---- Look

void Listbox::DefaultRowHeight(int height)
{
    m_defaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height > 0 ? height : m_automaticRowHeight);
}

void Listbox::ScrollBarVertical(bool on)
{
    m_scrollBarVertical = on;
    applyScrollBars();
}

void Listbox::ScrollBarHorizontal(bool on)
{
    m_scrollBarHorizontal = on;
    applyScrollBars();
}

void Listbox::AutoHideScrollbars(bool on)
{
    m_autoHideScrollbars = on;
    applyScrollBars();
}

void Listbox::applyScrollBars()
{
    const auto policy = [this](bool on) {
        return !on ? Qt::ScrollBarAlwaysOff : m_autoHideScrollbars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    };
    setVerticalScrollBarPolicy(policy(m_scrollBarVertical));
    setHorizontalScrollBarPolicy(policy(m_scrollBarHorizontal));
}

// Columns given a width get it; the others share what is left, the last of
// them taking the pixels the division leaves over.
void Listbox::applyColumnWidths()
{
    const int columns = ColumnCount();
    std::vector<std::optional<int>> given(static_cast<size_t>(columns));
    const QStringList parts = m_columnWidths.split(QLatin1Char(','));
    for (int i = 0; i < std::min<int>(columns, int(parts.size())); ++i) {
        bool ok = false;
        const int width = parts[i].trimmed().toInt(&ok);
        if (ok && width >= 0)
            given[size_t(i)] = width;
    }
    int left = viewport()->width();
    int sharing = 0;
    for (const auto &width : given) {
        if (width)
            left -= *width;
        else
            ++sharing;
    }
    left = std::max(0, left);
    QHeaderView *heading = horizontalHeader();
    int shared = 0;
    for (int i = 0; i < columns; ++i) {
        int width = 0;
        if (given[size_t(i)]) {
            width = *given[size_t(i)];
        } else {
            ++shared;
            width = shared == sharing ? left - (left / sharing) * (sharing - 1) : left / sharing;
        }
        heading->resizeSection(i, width);
    }
}

// ---- Selection

int Listbox::SelectionType() const
{
    return selectionMode() == ExtendedSelection ? SelectionMultiple : SelectionSingle;
}

void Listbox::SelectionType(int type)
{
    setSelectionMode(type == SelectionMultiple ? ExtendedSelection : SingleSelection);
}

bool Listbox::Selected(int row) const
{
    return m_model->contains(row, 0) && m_model->row(row).selected;
}

void Listbox::Selected(int row, bool on)
{
    if (!m_model->contains(row, 0))
        return;
    bool changed = false;
    if (on && SelectionType() == SelectionSingle && !Selected(row))
        changed = m_model->deselectAll();
    changed = m_model->select(row, on) || changed;
    if (!changed)
        return;
    m_selectionPending = true;
    scheduleSettle();
    raiseChange();
}

int Listbox::SelCount() const
{
    return m_model->selectedCount();
}

int Listbox::ListIndex() const
{
    for (int row = 0; row < m_model->count() && m_model->selectedCount() > 0; ++row) {
        if (m_model->row(row).selected)
            return row;
    }
    return -1;
}

void Listbox::ListIndex(int row)
{
    const bool alone = m_model->contains(row, 0) && m_model->selectedCount() == 1 && Selected(row);
    if (alone || (row < 0 && m_model->selectedCount() == 0))
        return;
    m_model->deselectAll();
    if (m_model->contains(row, 0))
        m_model->select(row, true);
    m_selectionPending = true;
    scheduleSettle();
    raiseChange();
}

void Listbox::raiseChange()
{
    if (Change)
        Change();
}

// The user changed the selection: the rows take it over.
void Listbox::selectionChangedInView(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (m_pushingSelection)
        return;
    bool changed = false;
    const auto apply = [&](const QItemSelection &ranges, bool on) {
        for (const QItemSelectionRange &range : ranges) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                changed = m_model->select(row, on) || changed;
        }
    };
    apply(deselected, false);
    apply(selected, true);
    // A range may have lost a row that another range still covers.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            changed = m_model->select(row, true) || changed;
    }
    if (changed)
        raiseChange();
}

// The view's selection becomes the rows', as runs of adjacent rows.
void Listbox::pushSelection()
{
    m_selectionPending = false;
    QItemSelection selection;
    const int last = m_model->columns() - 1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->row(row).selected)
            continue;
        const int first = row;
        while (row + 1 < m_model->rowCount() && m_model->row(row + 1).selected)
            ++row;
        selection.append(QItemSelectionRange(m_model->index(first, 0), m_model->index(row, last)));
    }
    m_pushingSelection = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_pushingSelection = false;
}

// ---- Handing changes to the view

void Listbox::scheduleSettle()
{
    if (m_settleQueued)
        return;
    m_settleQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_settleQueued = false;
        settle();
    });
}

void Listbox::settle()
{
    m_model->expose();
    if (m_sortPending)
        sortRows();
    if (m_selectionPending)
        pushSelection();
}

// Sorts the shown rows by the sort column: the owner's keys, then its
// comparison where it gives one, else the texts' collation, each row's key
// made once. Descending is the exact reverse of ascending.
void Listbox::sortRows()
{
    m_sortPending = false;
    const int column = HeadingIndex();
    if (column < 0)
        return;
    m_model->expose();
    const int rows = m_model->count();
    const QCollator collator = NameCollation::collator();
    auto textKey = rowKeys<QCollatorSortKey>(
        rows, [&](int row) { return collator.sortKey(m_model->cell(row, column).text); });
    auto ownerKey = rowKeys<std::optional<qint64>>(
        rows, [&](int row) { return CellSortKey ? CellSortKey(row, column) : std::nullopt; });
    const auto compare = [&](int row1, int row2) {
        const std::optional<qint64> &key1 = ownerKey(row1);
        const std::optional<qint64> &key2 = ownerKey(row2);
        if (key1 && key2)
            return *key1 == *key2 ? 0 : (*key1 < *key2 ? -1 : 1);
        // Keyless rows after keyed ones: letting the texts order a mixed pair
        // would mix two orders, which need not agree with each other.
        if (key1 || key2)
            return key1 ? -1 : 1;
        int result = 0;
        if (CompareRows && CompareRows(row1, row2, column, result))
            return result;
        return textKey(row1).compare(textKey(row2));
    };
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const bool descending = horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = compare(a, b);
        return descending ? result > 0 : result < 0;
    });
    m_model->reorder(order);
}

// ---- Editing

void Listbox::EditCell(int row, int column)
{
    if (!m_model->contains(row, column))
        return;
    settle();
    const QModelIndex cell = m_model->index(row, column);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    scrollTo(cell);
    edit(cell);
}

CellEditor *Listbox::ActiveCell() const
{
    return state() == EditingState ? m_delegate->editor() : nullptr;
}

// Tab and Shift+Tab in the editor close it as a click elsewhere does and
// move the focus on from the list, as they do from the list itself: the
// view would open the editor on the next cell instead, and keep Tab.
void Listbox::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QPersistentModelIndex cell = m_delegate->editedCell();
    const bool open = editor == m_delegate->editor();
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (open && cell.isValid() && CellLostFocus)
        CellLostFocus(cell.row(), cell.column());
    if (tabbed)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

// ---- Drag and drop

bool Listbox::EnableDrag() const
{
    return m_model->dragEnabled();
}

void Listbox::EnableDrag(bool on)
{
    m_model->setDragEnabled(on);
    setDragEnabled(on);
}

void Listbox::AcceptFileDrop(const QString &fileType)
{
    if (!m_acceptedFileTypes.contains(fileType))
        m_acceptedFileTypes.append(fileType);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void Listbox::startDrag(Qt::DropActions supportedActions)
{
    settle();
    m_dragging = true;
    QTableView::startDrag(supportedActions & Qt::CopyAction);
    m_dragging = false;
}

// Items from the file system, files or folders, from anywhere but this
// list's own drag.
bool Listbox::acceptsDrag(const QDropEvent &event) const
{
    if (m_acceptedFileTypes.isEmpty() || m_dragging || !event.mimeData()->hasUrls())
        return false;
    const QList<QUrl> urls = event.mimeData()->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
}

void Listbox::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void Listbox::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(*event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// The handler runs once the drop is over, so the dragging application is
// not kept waiting while it works or shows a window.
void Listbox::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(*event)) {
        event->ignore();
        return;
    }
    const auto items = std::make_shared<DragItem>(*event->mimeData());
    const int action = dragAction(event->proposedAction());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTimer::singleShot(0, this, [this, items, action] {
        if (DropObject)
            DropObject(*items, action);
    });
}

// ---- Events

void Listbox::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    applyColumnWidths();
    if (!m_opened) {
        m_opened = true;
        if (Open)
            Open();
    }
}

void Listbox::paintEvent(QPaintEvent *event)
{
    settle();
    QTableView::paintEvent(event);
    paintPlacesBelowTheRows();
    paintFocus();
}

// The delegate draws no focus frame on a cell, and the style's would hardly
// show over the owner's background: the ring goes round the whole current
// row in the highlight colour, or, on a selected row, which is filled with
// that colour, in the colour of highlighted text.
void Listbox::paintFocus()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus()))
        return;
    const bool selected = selectionModel()->isRowSelected(current.row(), QModelIndex());
    QPainter painter(viewport());
    drawFocusRing(painter, rowArea(current.row()),
                  palette().color(selected ? QPalette::HighlightedText : QPalette::Highlight));
}

QRect Listbox::rowArea(int row) const
{
    return visualRect(m_model->index(row, 0)).united(visualRect(m_model->index(row, m_model->columnCount() - 1)));
}

// The view redraws the current cell alone; the ring spans the row.
void Listbox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    for (const QModelIndex &index : { previous, current }) {
        if (index.isValid())
            viewport()->update(rowArea(index.row()));
    }
}

// The owner paints the background of the places where rows would stand
// below the last one too, numbered on from ListCount(), so that its look
// reaches the bottom of the list.
void Listbox::paintPlacesBelowTheRows()
{
    if (!CellBackgroundPaint)
        return;
    const int rows = m_model->rowCount();
    const int height = rows > 0 ? rowHeight(rows - 1) : verticalHeader()->defaultSectionSize();
    int top = rows > 0 ? rowViewportPosition(rows - 1) + height : 0;
    if (height < 1)
        return;
    QPainter painter(viewport());
    for (int row = rows; top < viewport()->height(); ++row, top += height) {
        for (int column = 0; column < m_model->columnCount(); ++column)
            m_delegate->paintBackground(painter, QRect(columnViewportPosition(column), top, columnWidth(column), height),
                                        row, column);
    }
}

// Raised for the viewport's size too.
void Listbox::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

bool Listbox::viewportEvent(QEvent *event)
{
    // The user acts on what the view shows: bring it up to date first.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        settle();
    return QTableView::viewportEvent(event);
}

void Listbox::keyPressEvent(QKeyEvent *event)
{
    settle();
    // Keys reach here from an open editor only when it left them; they are
    // the editor's, never KeyDown's.
    const QString key = KeyString(*event);
    if (state() != EditingState && !key.isEmpty() && KeyDown && KeyDown(key)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Listbox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (DoubleClick)
        DoubleClick();
}
