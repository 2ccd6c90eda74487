// InfoBox: a message box owned by the main window, captioned with the application's title.
#include "InfoBox.h"

#include <windows.h>

#include "ApplicationInfo.h"
#include "Startup.h"

void InfoBox(const std::string& text, const std::string& caption) {
    std::string boxCaption = caption;
    if (boxCaption.empty()) boxCaption = ApplicationTitle();
    if (boxCaption.empty()) boxCaption = AppName();  // no title given yet: the program's name
    HWND owner = ApplicationMainWindow();
    if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
    MessageBoxA(owner, text.c_str(), boxCaption.c_str(), MB_OK | MB_ICONINFORMATION);
}
