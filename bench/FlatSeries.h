// FlatSeries.h: whether a series of readings taken at even intervals stayed flat: after a
// warm-up (its first fifth), the mean of its last quarter against the mean of its first
// quarter, allowed to rise by a margin and no more.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct FlatVerdict {
    bool flat = false;
    double early = 0;  // mean of the first quarter after the warm-up
    double late = 0;   // mean of the last quarter
    std::string text;  // "early E, late L, allowed A": for the report
};

// allowedRise: how much late may exceed early, as an absolute figure; shareRise: as a share
// of early. The larger of the two applies. Fewer than eight readings cannot be judged.
FlatVerdict JudgeFlat(const std::vector<double>& series, double allowedRise, double shareRise);

}  // namespace bench
