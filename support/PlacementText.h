// The stored form of a window's placement: left, top, width and height in pixels and a
// maximized flag, as five decimal numbers joined by tabs ("203\t113\t450\t210\t0").
#pragma once

#include <optional>
#include <string>

struct StoredPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    bool operator==(const StoredPlacement&) const = default;
};

std::string PlacementText(const StoredPlacement& placement);

// None for text that is blank. Each field reads as a whole number, 0 when missing or
// unreadable; the window is maximized exactly when the fifth reads as 1; fields after the
// fifth are ignored.
std::optional<StoredPlacement> ReadPlacementText(std::string text);
