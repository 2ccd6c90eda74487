// Monitors from EnumDisplayMonitors and GetMonitorInfoA.
#include "DisplayMonitors.h"

#include <windows.h>

namespace {

Rect FromRECT(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM layout) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        reinterpret_cast<DisplayLayout*>(layout)->monitors.push_back(
            {FromRECT(info.rcMonitor), FromRECT(info.rcWork)});
    }
    return TRUE;
}

}  // namespace

DisplayLayout CurrentDisplayLayout() {
    DisplayLayout layout;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&layout));
    layout.primaryWidth = GetSystemMetrics(SM_CXSCREEN);
    layout.primaryHeight = GetSystemMetrics(SM_CYSCREEN);
    return layout;
}
