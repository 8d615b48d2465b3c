/*
 * Times emptying the main window's list widget and refilling it with prepared texts, and builds
 * such texts for a given number of profiles.
 */
#include "bench/floorfill.h"

#include <chrono>

#include <QCoreApplication>

#include "framework/listbox.h"

FloorFill::FloorFill() : m_list(std::make_unique<Listbox>())
{
    m_list->ColumnCount(6);
    m_list->resize(800, 600);
    m_list->show();
}

FloorFill::~FloorFill() = default;

double FloorFill::fill(const std::vector<Row> &rows)
{
    const auto start = std::chrono::steady_clock::now();
    m_list->DeleteAllRows();
    for (const Row &row : rows) {
        m_list->AddRow(row[0]);
        const int added = m_list->LastIndex();
        for (int column = 1; column < 6; ++column)
            m_list->Cell(added, column, row[size_t(column)]);
    }
    // Pending events are handled inside the timed span, so the list's deferred work on the new
    // rows is counted.
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<FloorFill::Row> FloorFill::rowsLike(int count)
{
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Cameras repeat every 200 rows, and each name carries its index padded to five digits, as
        // in Standard 00042.
        const QString camera = QStringLiteral("Velmora X%1").arg(i % 200);
        rows.push_back({ QString(), camera + QStringLiteral(" Standard %1").arg(i, 5, 10, QLatin1Char('0')),
                         camera, QStringLiteral("D65"), QStringLiteral("Standard Light A"),
                         QStringLiteral("11/05/24  14:03") });
    }
    return rows;
}
