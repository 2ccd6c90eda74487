// Keeps a window within reach of the mouse on the monitors there are now: a window whose
// title strip (its top 30 pixels) shows in some work area over at least 100 pixels of its
// width stays where it is; any other one is moved onto the monitor its top-left corner lies
// on, else onto the first monitor large enough for it, else onto the largest monitor,
// shrunk to it. Also centres a window on the primary display.
#pragma once

#include "Rectangles.h"

#include <vector>

struct MonitorArea {
    Rect bounds;    // the whole monitor, in virtual-screen pixels
    Rect workArea;  // the bounds less task bars and docked bars
};

// The monitors in the platform's order, and the primary display's size.
struct DisplayLayout {
    std::vector<MonitorArea> monitors;
    int primaryWidth = 0;
    int primaryHeight = 0;
};

// A window as placement moves it. Its bounds are read anew after each change: the window
// may not take every size (a minimum size, say).
class PlacedWindow {
public:
    virtual ~PlacedWindow() = default;
    virtual Rect Bounds() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
};

void FitWindowToMonitors(PlacedWindow& window, const std::vector<MonitorArea>& monitors);

// Left and top become half the difference of the display's and the window's sizes,
// truncated toward zero (negative for a window larger than the display).
void CenterWindowOnDisplay(PlacedWindow& window, int displayWidth, int displayHeight);
