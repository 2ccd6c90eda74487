// The single-copy check: a search of the top-level windows for another application window
// like this copy's own.
#include "SingleInstance.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ApplicationInfo.h"
#include "ArgumentText.h"

namespace {

// The check's state while it runs.
char ownTitle[256];
char ownClass[256];
HWND ownWindow = nullptr;
int matchCount = 0;
HWND otherWindow = nullptr;

BOOL CALLBACK CountCopy(HWND window, LPARAM) {
    char name[256];
    if (GetClassNameA(window, name, sizeof name) == 0 || std::strcmp(name, ownClass) != 0)
        return TRUE;
    char title[256];
    if (GetWindowTextA(window, title, sizeof title) == 0 || std::strcmp(title, ownTitle) != 0)
        return TRUE;
    ++matchCount;
    if (window != ownWindow) otherWindow = window;  // the last one found wins
    return TRUE;
}

// The arguments as the runtime split the command line, without the program's own path.
std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.emplace_back(__argv[i]);
    return arguments;
}

void HandOver(HWND target, const std::string& text) {
    // Names longer than an atom can hold give no atom: the message then carries 0.
    const ATOM atom = GlobalAddAtomA(text.c_str());
    SendMessageA(target, handOverMessage, atom, 0);
    if (atom) GlobalDeleteAtom(atom);
}

}  // namespace

void ActivateOtherInstance() {
    matchCount = 0;
    otherWindow = nullptr;
    ownWindow = ApplicationWindow();
    ownTitle[0] = ownClass[0] = '\0';
    if (ownWindow) {
        GetWindowTextA(ownWindow, ownTitle, sizeof ownTitle);
        GetClassNameA(ownWindow, ownClass, sizeof ownClass);
    }
    EnumWindows(CountCopy, 0);
    if (matchCount <= 1 || !otherWindow) return;

    HWND target = GetLastActivePopup(otherWindow);
    const std::string text = ArgumentText(CommandLineArguments());
    if (!text.empty()) HandOver(target, text);

    BringWindowToTop(otherWindow);
    if (IsIconic(target)) {
        ShowWindow(target, SW_RESTORE);
    } else {
        SetForegroundWindow(target);
    }
    std::exit(0);
}
