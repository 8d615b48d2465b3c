// The table behind a Listbox: rows of cells held by value, no object per
// cell. Rows added in one go are held back from the view until expose()
// hands them over as one insertion. The model also keeps which rows are
// selected, so the list answers selection questions without the view.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include <QAbstractTableModel>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "framework/picture.h"

class ListboxModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Cell
    {
        QString text;
        QVariant tag;
        int type = 0;
        bool checked = false;
        bool bold = false;
        bool italic = false;
    };

    struct Row
    {
        std::vector<Cell> cells;
        PicturePtr picture;
        bool selected = false;
    };

    explicit ListboxModel(QObject *parent = nullptr);

    // The file address a row carries out of the list; empty for none.
    std::function<QUrl(int row)> rowUrl;

    int count() const { return int(m_rows.size()); }
    int columns() const { return m_columns; }
    bool contains(int row, int column) const;
    // An empty cell outside the rows and columns.
    const Cell &cell(int row, int column) const;
    const Row &row(int row) const { return m_rows[size_t(row)]; }

    void append(const QString &text);
    void clear();
    // Hands the rows added since the last call to the view, in one insertion.
    void expose();
    bool hasHiddenRows() const { return m_exposed < count(); }

    // Changes one cell and has it drawn again when the view shows it;
    // nothing outside the rows and columns.
    template<typename Change> void change(int row, int column, Change change)
    {
        if (!contains(row, column))
            return;
        change(m_rows[size_t(row)].cells[size_t(column)]);
        changed(row, column);
    }
    void setPicture(int row, const PicturePtr &picture);
    void setColumns(int count);
    QString heading(int column) const { return m_headings.value(column); }
    void setHeading(int column, const QString &text);
    void setDragEnabled(bool on) { m_dragEnabled = on; }
    bool dragEnabled() const { return m_dragEnabled; }

    // Puts the shown rows in `order` (new position -> current row), keeping
    // the view's persistent indexes, its selection among them, on their rows.
    void reorder(const std::vector<int> &order);

    // Selection by row; each answers whether anything changed.
    bool select(int row, bool on);
    bool deselectAll();
    int selectedCount() const { return m_selectedCount; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // Only the view calls this: a change the user made.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    void userChanged(int row, int column);

private:
    void changed(int row, int column);
    QPixmap pixmap(const PicturePtr &picture) const;

    std::vector<Row> m_rows;
    int m_exposed = 0;
    int m_columns = 1;
    int m_selectedCount = 0;
    bool m_dragEnabled = false;
    QStringList m_headings;
    // Pictures are shared among rows: one pixmap each, for as long as rows use it.
    mutable std::unordered_map<const Picture *, std::pair<PicturePtr, QPixmap>> m_pixmaps;
};
