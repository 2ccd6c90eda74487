// The screen object: the monitors, each with its bounds and work area in the system's
// order, and the primary display's size. Read anew on every call, so a monitor plugged in
// or removed shows at once.
#pragma once

#include "MonitorFit.h"

#include <vector>

namespace ui {

class Screen {
public:
    static std::vector<MonitorArea> Monitors();
    // The primary display's width and height in pixels.
    static int Width();
    static int Height();
};

}  // namespace ui
