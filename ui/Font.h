// A font as the controls and canvases ask for it: face name, character height in pixels,
// weight, colour and character set. Faces missing on the machine (for example "Quartz")
// are replaced by the system's font substitution.
#pragma once

#include "Color.h"
#include "GdiHolders.h"

#include <string>

namespace ui {

struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;  // character height in pixels (not the cell height)
    bool bold = false;
    Color color = clWindowText;
    BYTE charset = DEFAULT_CHARSET;

    bool operator==(const Font&) const = default;
};

// The pixel height of a size in points on the screen (96 pixels per inch on most screens).
int PointsToPixels(int points);

GdiFont CreateGdiFont(const Font& font);

}  // namespace ui
