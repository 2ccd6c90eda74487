// The monitors as the system reports them now: bounds and work area of each, in the
// system's order, and the primary display's size.
#pragma once

#include "MonitorFit.h"

DisplayLayout CurrentDisplayLayout();
