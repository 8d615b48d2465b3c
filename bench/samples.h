// Repeated measurements of one figure; the median stands for them.
#pragma once

#include <algorithm>
#include <vector>

class Samples
{
public:
    void add(double value) { m_values.push_back(value); }
    bool empty() const { return m_values.empty(); }
    // Sorts a copy, so the order in which values were added is kept. An even count averages the
    // two middle values: {3, 1, 4, 2} gives 2.5.
    double median() const
    {
        // -1 marks an empty set, which ResultTable prints as "-".
        if (m_values.empty())
            return -1;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }

private:
    std::vector<double> m_values;
};
