// A list of rows and columns over its own table model. Rows are numbered
// from 0 in the order shown. Cells hold a text, a type (a check box in
// place of text), a check state, a tag of any value and a bold and italic
// style; each row may carry a picture drawn in column 0.
//
// Rows added in one go reach the view as one batch once control returns to
// the event loop (or earlier, when an operation needs the view, such as a
// selection), and are sorted then, once, by the sort column. Until then
// every operation sees them in the order they were added.
//
// While the list has the keyboard focus, a ring marks the current row, the
// one the arrow keys and Space act from.
//
// The list tells its owner of its events through the handlers the owner
// installs; an event with no handler does nothing, and one that answers a
// Boolean answers false.
#pragma once

#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include "framework/listboxevents.h"
#include "framework/picture.h"

class CellEditor;
class ListboxDelegate;
class ListboxModel;

class Listbox : public QTableView, public ListboxEvents
{
    Q_OBJECT

public:
    static constexpr int TypeDefault = 0;
    static constexpr int TypeCheckbox = 2;

    static constexpr int SelectionSingle = 0;
    static constexpr int SelectionMultiple = 1;

    explicit Listbox(QWidget *parent = nullptr);
    ~Listbox() override;

    // Closes an open cell editor without keeping its text, raising nothing,
    // and removes every handler of ListboxEvents: for an owner that goes before the
    // list, as a window does before its controls.
    void RemoveHandlers();

    // ---- Rows and cells
    // A cell outside the rows and columns reads as empty and ignores writes.

    // Adds a row at the end with `text` in column 0.
    void AddRow(const QString &text);
    // The row added last; -1 when none was added since the list was emptied.
    int LastIndex() const;
    int ListCount() const;
    void DeleteAllRows();

    QString Cell(int row, int column) const;
    void Cell(int row, int column, const QString &text);
    int CellType(int row, int column) const;
    void CellType(int row, int column, int type);
    bool CellCheck(int row, int column) const;
    // Sets the check box without raising CellAction.
    void CellCheck(int row, int column, bool checked);
    QVariant CellTag(int row, int column) const;
    void CellTag(int row, int column, const QVariant &tag);
    bool CellBold(int row, int column) const;
    void CellBold(int row, int column, bool on);
    bool CellItalic(int row, int column) const;
    void CellItalic(int row, int column, bool on);
    PicturePtr RowPicture(int row) const;
    void RowPicture(int row, const PicturePtr &picture);

    // Has the cell drawn again.
    void InvalidateCell(int row, int column);
    // Has the whole list drawn again.
    void Refresh(bool eraseBackground = true);

    // ---- Columns and heading

    int ColumnCount() const;
    void ColumnCount(int count);
    // Widths in pixels separated by commas, "70" or "70,120"; the columns
    // given no width share what is left of the list's width.
    QString ColumnWidths() const { return m_columnWidths; }
    void ColumnWidths(const QString &widths);
    bool ColumnsResizable() const;
    void ColumnsResizable(bool on);
    QString Heading(int column) const;
    void Heading(int column, const QString &text);
    bool HasHeading() const;
    void HasHeading(bool on);
    // The sort column; -1, the start, when the rows keep the order they were
    // added in. Clicking a heading sorts by its column, ascending, and a
    // second click reverses the order. Setting a column sorts by it now.
    int HeadingIndex() const;
    void HeadingIndex(int column);

    // ---- Look

    // Row height in pixels; -1 for the height that suits the font.
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void DefaultRowHeight(int height);
    bool ScrollBarVertical() const { return m_scrollBarVertical; }
    void ScrollBarVertical(bool on);
    bool ScrollBarHorizontal() const { return m_scrollBarHorizontal; }
    void ScrollBarHorizontal(bool on);
    // Scroll bars that are on show only while the rows need them.
    bool AutoHideScrollbars() const { return m_autoHideScrollbars; }
    void AutoHideScrollbars(bool on);

    // ---- Selection

    int SelectionType() const;
    void SelectionType(int type);
    bool Selected(int row) const;
    // Adds the row to the selection or takes it out.
    void Selected(int row, bool on);
    int SelCount() const;
    // The first selected row, -1 when none. Setting selects that row alone
    // (-1 selects none).
    int ListIndex() const;
    void ListIndex(int row);

    // ---- Editing

    // Opens the editor on the cell with its whole text selected. Return and
    // a click elsewhere close it keeping its text, Escape as it was; Tab and
    // Shift+Tab keep the text and move the focus on from the list.
    void EditCell(int row, int column);
    // The open cell editor; nullptr when none is open.
    CellEditor *ActiveCell() const;

    // ---- Drag and drop

    // Rows can be dragged out, carrying their files (RowFolderItem). A drag
    // that ends on the list itself does nothing.
    bool EnableDrag() const;
    void EnableDrag(bool on);
    // From now on drops of files (and of folders) reach DropObject. The type
    // is the text form of a registered FileType; the handler decides what it
    // takes of the items.
    void AcceptFileDrop(const QString &fileType);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // Hands what code changed to the view: rows added, then their sorting
    // and the selection. Runs from the event loop after a change, or before
    // the list paints.
    void settle();
    void paintPlacesBelowTheRows();
    void paintFocus();
    QRect rowArea(int row) const;
    void scheduleSettle();
    void sortRows();
    void pushSelection();
    void selectionChangedInView(const QItemSelection &selected, const QItemSelection &deselected);
    void raiseChange();
    void applyColumnWidths();
    void applyScrollBars();
    bool acceptsDrag(const QDropEvent &event) const;

    ListboxModel *m_model;
    ListboxDelegate *m_delegate;
    QString m_columnWidths;
    QStringList m_acceptedFileTypes;
    int m_lastIndex = -1;
    int m_defaultRowHeight = -1;
    int m_automaticRowHeight = 0;
    bool m_scrollBarVertical = true;
    bool m_scrollBarHorizontal = true;
    bool m_autoHideScrollbars = true;
    bool m_opened = false;
    bool m_dragging = false;
    bool m_settleQueued = false;
    bool m_sortPending = false;
    bool m_selectionPending = false;
    bool m_pushingSelection = false;
};
