// The application's title and main window, as the toolkit reports them.
#include "ApplicationInfo.h"

namespace {
std::string applicationTitle;
HWND applicationWindow = nullptr;
HWND applicationMainWindow = nullptr;
}  // namespace

void SetApplicationTitle(const std::string& title) { applicationTitle = title; }
const std::string& ApplicationTitle() { return applicationTitle; }

void SetApplicationWindow(HWND window) { applicationWindow = window; }
HWND ApplicationWindow() { return applicationWindow; }

void SetApplicationMainWindow(HWND window) { applicationMainWindow = window; }
HWND ApplicationMainWindow() { return applicationMainWindow; }
