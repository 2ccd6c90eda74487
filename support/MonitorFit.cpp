// The reachability rules of window placement.
#include "MonitorFit.h"

namespace {

// The part of the window the user grabs it by.
constexpr int titleStripHeight = 30;
// How much of the strip's width must show in a work area.
constexpr int visibleStripWidth = 100;

bool StripIsVisible(const Rect& window, const std::vector<MonitorArea>& monitors) {
    const Rect strip{window.left, window.top, window.right, window.top + titleStripHeight};
    for (const MonitorArea& monitor : monitors) {
        const Extent shown = RectSize(IntersectRects(strip, monitor.workArea));
        if (shown.width >= visibleStripWidth && shown.height >= titleStripHeight) return true;
    }
    return false;
}

bool LargeEnough(const Rect& monitor, const Rect& window) {
    return RectHeight(monitor) >= RectHeight(window) && RectWidth(monitor) >= RectWidth(window);
}

// Moves the window inside bounds along each axis where it sticks out, horizontal first;
// a window larger than bounds ends at their left or top edge.
void MoveInto(PlacedWindow& window, const Rect& current, const Rect& bounds) {
    if (current.left < bounds.left) {
        window.SetLeft(bounds.left);
    } else if (current.right >= bounds.right) {
        window.SetLeft(current.left - (current.right - bounds.right));
    }
    if (current.top < bounds.top) {
        window.SetTop(bounds.top);
    } else if (current.bottom >= bounds.bottom) {
        window.SetTop(current.top - (current.bottom - bounds.bottom));
    }
}

}  // namespace

void FitWindowToMonitors(PlacedWindow& window, const std::vector<MonitorArea>& monitors) {
    if (monitors.empty()) return;
    Rect current = window.Bounds();
    if (StripIsVisible(current, monitors)) return;

    // The monitor the window's corner lies on, when the window fits on it.
    for (const MonitorArea& monitor : monitors) {
        if (PointInRect(current.left, current.top, monitor.bounds) &&
            LargeEnough(monitor.bounds, current)) {
            MoveInto(window, current, monitor.bounds);
            return;
        }
    }
    for (const MonitorArea& monitor : monitors) {
        if (LargeEnough(monitor.bounds, current)) {
            MoveInto(window, current, monitor.bounds);
            return;
        }
    }

    // The largest monitor: only one larger both ways replaces the best so far.
    const Rect* largest = &monitors.front().bounds;
    Extent best{0, 0};
    for (const MonitorArea& monitor : monitors) {
        const Extent size = RectSize(monitor.bounds);
        if (size.height > best.height && size.width > best.width) {
            largest = &monitor.bounds;
            best = size;
        }
    }
    if (RectHeight(current) > RectHeight(*largest)) window.SetHeight(RectHeight(*largest));
    if (RectWidth(current) > RectWidth(*largest)) window.SetWidth(RectWidth(*largest));
    current = window.Bounds();
    MoveInto(window, current, *largest);
}

void CenterWindowOnDisplay(PlacedWindow& window, int displayWidth, int displayHeight) {
    const Extent size = RectSize(window.Bounds());
    window.SetLeft((displayWidth - size.width) / 2);
    window.SetTop((displayHeight - size.height) / 2);
}
