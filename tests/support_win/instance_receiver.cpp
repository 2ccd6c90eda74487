// Stands in for a running copy of the program in the single-copy tests: a hidden window of
// the toolkit's application class with the title given, which writes the argument text of
// every hand-over message it receives to a file, one "atom=..." line each. Shown, it
// stands on the screen (100 x 100 pixels at 50, 50), minimized or not, without taking the
// focus, for the tests of the copy brought back to the user.
//     instance_receiver <title> <result file> [shown | minimized]
#include <windows.h>

#include <cstdio>
#include <string>

#include "win/SingleInstance.h"

namespace {

std::string resultFile;

void Record(const std::string& line) {
    if (FILE* file = std::fopen(resultFile.c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == handOverMessage) {
        // The atom lives only while the message is handled: read it now.
        char text[256] = {};
        const ATOM atom = ATOM(wParam);
        if (atom == 0) {
            Record("atom=0");
        } else if (GlobalGetAtomNameA(atom, text, sizeof text) > 0) {
            Record(std::string("atom=") + text);
        } else {
            Record("atom=unreadable");
        }
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    resultFile = argv[2];
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ReceiverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "UiApplication";
    RegisterClassA(&windowClass);
    const std::string showing = argc > 3 ? argv[3] : "";
    const int size = showing.empty() ? 0 : 100;
    HWND window = CreateWindowExA(0, "UiApplication", argv[1], WS_POPUP, 50, 50, size,
                                  size, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return 3;
    if (showing == "shown") ShowWindow(window, SW_SHOWNOACTIVATE);
    if (showing == "minimized") ShowWindow(window, SW_SHOWMINNOACTIVE);
    Record("ready");
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
