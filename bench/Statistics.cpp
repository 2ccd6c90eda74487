// Statistics.cpp: sorted copies, read at the right place.
#include "Statistics.h"

#include <algorithm>
#include <cmath>

namespace bench {

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    // Sorted 1, 2, 3, 10 has half = 2 and gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank, counted from 1: share 0.95 of 10 values gives 9.5, so rank 10, the largest.
    const auto rank = static_cast<std::size_t>(std::ceil(share * values.size()));
    // A share of 0 gives rank 0, raised to 1 to keep the index from wrapping.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace bench
