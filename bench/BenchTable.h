// BenchTable.h: the benchmarks' results, one row per figure, each with its target and
// whether the figure meets it (or by how much it misses), printed as a Markdown table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace bench {

struct Row {
    std::string what;     // the measure, with its conditions
    std::string figure;   // the measured figure, with its unit
    std::string target;   // "<= 0.5 %" (ASCII: the sources compile to Windows-1252), or "none set"
    std::string verdict;  // "met", "misses by ...", or "-" without a target
    std::string note;     // what else the reader should know (a bound, the spread)
};

// The figure's verdict against an upper limit: "met", or the excess as a share of the limit.
std::string AtMost(double figure, double limit);
// The figure's verdict against a lower limit: "met", or the shortfall as a share of it.
std::string AtLeast(double figure, double limit);

// A number with a fixed count of decimals, a point as separator.
std::string Fixed(double value, int decimals);

class Table {
public:
    void Add(Row row) { rows_.push_back(std::move(row)); }
    // A row that says a measure could not be made, and why.
    void Failed(const std::string& what, const std::string& why);
    void Print(std::ostream& out) const;
    // Whether no measure failed.
    bool AllMeasured() const;

private:
    std::vector<Row> rows_;
    bool failed_ = false;
};

}  // namespace bench
