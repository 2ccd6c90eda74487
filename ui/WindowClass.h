// Registration of the toolkit's own window classes, once per process each.
#pragma once

#include <windows.h>

namespace ui {

// Registers name with the toolkit's window procedure (if not done yet) and returns it.
const char* RegisterToolkitClass(const char* name, UINT classStyle = 0);

}  // namespace ui
