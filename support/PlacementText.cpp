// Text form of a stored window placement.
#include "PlacementText.h"

#include <climits>
#include <cmath>

#include "TextFields.h"
#include "ValueParser.h"

namespace {

constexpr char separator[] = "\t";

// The next field as a whole number: the parser reads it, 0 when it reads nothing.
int CutNumber(std::string& text) {
    const double number = TextToValue(CutField(text, separator)).AsDouble();
    if (!(number >= INT_MIN && number <= INT_MAX)) return 0;  // beyond any screen, or NaN
    return int(std::lround(number));
}

}  // namespace

std::string PlacementText(const StoredPlacement& placement) {
    return std::to_string(placement.left) + separator + std::to_string(placement.top) + separator +
           std::to_string(placement.width) + separator + std::to_string(placement.height) +
           separator + (placement.maximized ? "1" : "0");
}

std::optional<StoredPlacement> ReadPlacementText(std::string text) {
    if (Trim(text).empty()) return std::nullopt;
    StoredPlacement placement;
    placement.left = CutNumber(text);
    placement.top = CutNumber(text);
    placement.width = CutNumber(text);
    placement.height = CutNumber(text);
    placement.maximized = CutNumber(text) == 1;
    return placement;
}
