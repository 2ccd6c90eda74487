// BenchTable.cpp: verdicts and the Markdown table.
#include "BenchTable.h"

#include <cstdio>

namespace bench {

std::string Fixed(double value, int decimals) {
    char text[64];
    // At most 63 characters fit; a longer number is cut short instead of running past the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string AtMost(double figure, double limit) {
    if (figure <= limit) return "met";
    // A figure of 0.55 against 0.5 gives "misses by 10.0 %"; a limit of 0 would divide by zero.
    return "misses by " + Fixed((figure - limit) / limit * 100, 1) + " %";
}

std::string AtLeast(double figure, double limit) {
    if (figure >= limit) return "met";
    return "misses by " + Fixed((limit - figure) / limit * 100, 1) + " %";
}

// The flag is set here and not cleared again, while a missed target leaves it alone, so
// AllMeasured() can hold with targets missed.
void Table::Failed(const std::string& what, const std::string& why) {
    Add({what, "not measured", "", "failed", why});
    failed_ = true;
}

bool Table::AllMeasured() const { return !failed_; }

void Table::Print(std::ostream& out) const {
    out << "| Measure | Figure | Target | Verdict | Note |\n";
    out << "|---|---|---|---|---|\n";
    for (const Row& row : rows_)
        out << "| " << row.what << " | " << row.figure << " | " << row.target << " | "
            << row.verdict << " | " << row.note << " |\n";
}

}  // namespace bench
