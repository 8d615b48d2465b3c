// Draws a Listbox's cells through its owner's paint hooks and runs its cell
// editor, handing each key typed into the editor to CellKeyDown first.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class CellEditor;
class Listbox;

class ListboxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListboxDelegate(Listbox &list);

    // The open editor and its cell; nullptr and an invalid index when none.
    CellEditor *editor() const { return m_editor; }
    QPersistentModelIndex editedCell() const { return m_editedCell; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // Raises the owner's CellBackgroundPaint in `cell` of the viewport;
    // answers the owner's answer, false when it has no handler.
    bool paintBackground(QPainter &painter, const QRect &cell, int row, int column) const;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    Listbox &m_list;
    mutable QPointer<CellEditor> m_editor;
    mutable QPersistentModelIndex m_editedCell;
};
