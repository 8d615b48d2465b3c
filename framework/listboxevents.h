// The events a Listbox raises to its owner, one handler each, kept
// together so that the list can drop them all at once.
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "framework/folderitem.h"

class DragItem;
class Graphics;

struct ListboxEvents
{
    // Raised once, when the list is first shown.
    std::function<void()> Open;
    // The user changed a cell: ticked or cleared a check box, or edited a
    // text. Never raised for a change made from code.
    std::function<void(int row, int column)> CellAction;
    // The number a row sorts by in the sort column, or none. Two rows that
    // both have one are ordered by it; rows without one come after every
    // row with one (before them when descending), and a pair of them goes
    // to CompareRows. Asked once per row for each sort, as the list makes its
    // own text keys, so a key that is costly to make is made n times, not
    // twice per comparison.
    std::function<std::optional<qint64>(int row, int column)> CellSortKey;
    // Orders two rows for the sort column: sets result below 0, 0 or above
    // 0 and answers true, or answers false to leave the pair to the list's
    // own order (the cells' texts, locale-aware, letter case ignored).
    std::function<bool(int row1, int row2, int column, int &result)> CompareRows;
    // Before a cell's text is drawn. g draws in the cell (0, 0 is its
    // top-left corner); its ForeColor, which the handler may change, is the
    // colour the list then draws the text in; x, y is where the text starts
    // (y its baseline). Answer true when the handler drew the text itself.
    std::function<bool(Graphics &g, int row, int column, int x, int y)> CellTextPaint;
    // Paints a cell's background through g, clipped to the cell. Answer
    // true to draw no selection highlight over it; with false a selected
    // row is highlighted on top. Raised as well for the places below the
    // last row, whose row numbers are ListCount() and on.
    std::function<bool(Graphics &g, int row, int column)> CellBackgroundPaint;
    // A key typed while the list has the focus and no cell editor is open
    // (see KeyString for the text of special keys). Answer true when
    // handled; false lets the list handle it.
    std::function<bool(const QString &key)> KeyDown;
    std::function<void()> DoubleClick;
    // A key typed into the open cell editor. Answer true to refuse it: the
    // editor never sees it.
    std::function<bool(int row, int column, const QString &key)> CellKeyDown;
    // The cell editor has closed, its text stored in the cell.
    std::function<void(int row, int column)> CellLostFocus;
    // Files or folders were dropped on the list. Raised from the event loop
    // just after the drop, so the drag has ended when the handler runs.
    std::function<void(DragItem &obj, int action)> DropObject;
    // The selection changed, by the user or from code.
    std::function<void()> Change;
    // The file a row carries when rows are dragged out of the list; a row
    // without one (nil item, or no handler) carries nothing.
    std::function<FolderItem(int row)> RowFolderItem;
};
