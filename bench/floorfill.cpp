#include "bench/floorfill.h"

#include <chrono>

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QTableView>

class TextTableModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_rows[size_t(index.row())][size_t(index.column())];
    }
    void clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    void addRow(const FloorFill::Row &row)
    {
        const int at = int(m_rows.size());
        beginInsertRows({}, at, at);
        m_rows.push_back(row);
        endInsertRows();
    }

private:
    std::vector<FloorFill::Row> m_rows;
};

FloorFill::FloorFill() : m_view(std::make_unique<QTableView>()), m_model(new TextTableModel)
{
    m_model->setParent(m_view.get());
    m_view->setModel(m_model);
    m_view->resize(800, 600);
    m_view->show();
}

FloorFill::~FloorFill() = default;

double FloorFill::fill(const std::vector<Row> &rows)
{
    const auto start = std::chrono::steady_clock::now();
    m_model->clear();
    for (const Row &row : rows)
        m_model->addRow(row);
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<FloorFill::Row> FloorFill::rowsLike(int count)
{
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({ QString(), QStringLiteral("Velmora X%1 Standard %2").arg(i % 200).arg(i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Velmora X%1").arg(i % 200), QStringLiteral("D65"),
                         QStringLiteral("Standard light A"), QStringLiteral("11/05/24  14:03") });
    return rows;
}
