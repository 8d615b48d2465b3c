/*
 * Collects figure and target lines, notes and target verdicts, then prints them as a table with
 * columns sized to its contents. The notes follow the table, and the table ends with one met or
 * NOT met line per target, in the order the targets were added.
 */
#include "bench/resulttable.h"

#include <algorithm>

namespace {

std::string formatted(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void ResultTable::figure(const std::string &name, double value, const std::string &unit)
{
    // A negative value prints as "-"; 1.5 with the unit "s" prints as "1.50 s".
    m_lines.push_back({ name, value < 0 ? "-" : formatted("%.2f ", value) + unit, "" });
}

void ResultTable::target(const std::string &name, double ratio, double limit, bool atLeast,
                         const std::string &rule)
{
    // A negative ratio is never met, even in the at-most case where the comparison alone would
    // pass.
    const bool met = ratio >= 0 && (atLeast ? ratio >= limit : ratio <= limit);
    m_lines.push_back({ name, ratio < 0 ? "-" : formatted("%.2f", ratio),
                        (atLeast ? ">= " : "<= ") + formatted("%g", limit) });
    m_targets.push_back({ rule, met });
}

void ResultTable::note(const std::string &text)
{
    m_notes.push_back(text);
}

void ResultTable::print(std::FILE *out) const
{
    // The starting widths are the lengths of the headings "figure" and "value".
    size_t nameWidth = 6;
    size_t valueWidth = 5;
    for (const Line &line : m_lines) {
        nameWidth = std::max(nameWidth, line.name.size());
        valueWidth = std::max(valueWidth, line.value.size());
    }
    std::fprintf(out, "%-*s  %*s  %s\n", int(nameWidth), "figure", int(valueWidth), "value",
                 "target");
    for (const Line &line : m_lines)
        std::fprintf(out, "%-*s  %*s  %s\n", int(nameWidth), line.name.c_str(), int(valueWidth),
                     line.value.c_str(), line.limit.c_str());
    for (const std::string &text : m_notes)
        std::fprintf(out, "%s\n", text.c_str());
    for (const Target &target : m_targets)
        std::fprintf(out, "%s: %s\n", target.rule.c_str(), target.met ? "met" : "NOT met");
}

bool ResultTable::allMet() const
{
    // With no targets at all, this answers true.
    return std::all_of(m_targets.begin(), m_targets.end(), [](const Target &t) { return t.met; });
}
