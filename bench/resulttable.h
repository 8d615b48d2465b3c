// The benchmark's one table: figures, ratios with their targets, and a last
// line per target saying whether it was met.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class ResultTable
{
public:
    void figure(const std::string &name, double value, const std::string &unit);
    // A ratio held against its limit: at most `limit`, or at least it when
    // `atLeast`. A ratio that could not be measured (negative) is not met.
    void target(const std::string &name, double ratio, double limit, bool atLeast,
                const std::string &rule);
    void note(const std::string &text);

    void print(std::FILE *out) const;
    bool allMet() const;

private:
    struct Line
    {
        std::string name;
        std::string value;
        std::string limit;
    };
    struct Target
    {
        std::string rule;
        bool met;
    };
    std::vector<Line> m_lines;
    std::vector<Target> m_targets;
    std::vector<std::string> m_notes;
};
