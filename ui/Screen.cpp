// The screen object, from the support library's view of the monitors.
#include "Screen.h"

#include "win/DisplayMonitors.h"

#include <windows.h>

namespace ui {

std::vector<MonitorArea> Screen::Monitors() { return CurrentDisplayLayout().monitors; }

int Screen::Width() { return GetSystemMetrics(SM_CXSCREEN); }

int Screen::Height() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace ui
