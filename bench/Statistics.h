// Statistics.h: the summaries the benchmarks give of their repeated measures.
#pragma once

#include <vector>

namespace bench {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
// The smallest value at least that share (0 to 1) of the values do not exceed; 0 for none.
double Percentile(std::vector<double> values, double share);

}  // namespace bench
