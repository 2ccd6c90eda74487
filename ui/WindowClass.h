// Registration of the toolkit's own window classes, once per process each.
#pragma once

#include <windows.h>

namespace ui {

// Registers a window class of this module with the given procedure and returns its name.
// A second registration of the same name is harmless; any other failure raises SystemError.
const char* RegisterWindowClass(const char* name, WNDPROC procedure, UINT classStyle = 0);

// Registers name with the toolkit's window procedure (if not done yet) and returns it.
const char* RegisterToolkitClass(const char* name, UINT classStyle = 0);

// A message-only window of the registered class, its user data pointing at owner; raises
// SystemError, with what the window is for, when it cannot be made.
HWND CreateMessageOnlyWindow(const char* className, void* owner, const char* purpose);

}  // namespace ui
