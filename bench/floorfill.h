// The floor under showing a set of profiles: the list widget the main window
// uses, filled with one row of six ready-made texts per profile, with no file
// or library access.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QString>

class Listbox;

class FloorFill
{
public:
    using Row = std::array<QString, 6>;

    FloorFill();
    ~FloorFill();

    // Seconds to empty the list and fill it with `rows`, with the events
    // that leaves behind (the list takes new rows into its view from the
    // event loop).
    double fill(const std::vector<Row> &rows);

    // Texts like those of a set of `count` profiles.
    static std::vector<Row> rowsLike(int count);

private:
    std::unique_ptr<Listbox> m_list;
};
