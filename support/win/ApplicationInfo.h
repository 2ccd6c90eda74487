// What the support library knows of the running application: its title, its hidden
// application window and its main window. The user-interface toolkit fills these in;
// InfoBox reads them for its caption and owner, the single-copy check for its search.
#pragma once

#include <windows.h>

#include <string>

void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// The toolkit's hidden application window, which carries the title; null while there is none.
void SetApplicationWindow(HWND window);
HWND ApplicationWindow();

// The window that owns the program's message boxes; null while there is none.
void SetApplicationMainWindow(HWND window);
HWND ApplicationMainWindow();
