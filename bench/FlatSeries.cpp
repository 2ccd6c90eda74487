// FlatSeries.cpp: the warm-up, the two quarters and the margin.
#include "FlatSeries.h"

#include "BenchTable.h"

#include <algorithm>

namespace bench {
namespace {

// The range must not be empty: with no readings the division is 0 / 0.
double Mean(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last) {
    double sum = 0;
    for (auto it = first; it != last; ++it)
        sum += *it;
    return sum / static_cast<double>(last - first);
}

}  // namespace

FlatVerdict JudgeFlat(const std::vector<double>& series, double allowedRise, double shareRise) {
    FlatVerdict verdict;
    // Too short a series returns with flat still false, so only the text tells it from a series
    // that rose.
    if (series.size() < 8) {
        verdict.text = "too few readings (" + std::to_string(series.size()) + ")";
        return verdict;
    }
    // Twenty readings: the first 4 are skipped, a quarter of the other 16 is 4, so early averages
    // indexes 4 to 7 and late 16 to 19.
    const auto begin = series.begin() + static_cast<std::ptrdiff_t>(series.size() / 5);
    const auto quarter = std::max<std::ptrdiff_t>(1, (series.end() - begin) / 4);
    verdict.early = Mean(begin, begin + quarter);
    verdict.late = Mean(series.end() - quarter, series.end());
    // With early 200, a rise of 5 and a share of 0.1, late may reach 220.
    const double allowed = std::max(allowedRise, shareRise * verdict.early);
    verdict.flat = verdict.late <= verdict.early + allowed;
    verdict.text = "early " + Fixed(verdict.early, 1) + ", late " + Fixed(verdict.late, 1) +
                   ", rise allowed " + Fixed(allowed, 1);
    return verdict;
}

}  // namespace bench
