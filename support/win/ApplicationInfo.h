// What the support library knows of the running application: its title and main window.
// The user-interface toolkit fills these in; InfoBox reads them for its caption and owner.
#pragma once

#include <windows.h>

#include <string>

void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// The window that owns the program's message boxes; null while there is none.
void SetApplicationMainWindow(HWND window);
HWND ApplicationMainWindow();
