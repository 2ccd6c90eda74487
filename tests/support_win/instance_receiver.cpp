// Stands in for a running copy of the program in the single-copy tests: a hidden window of
// the toolkit's application class with the title given, which writes the argument text of
// every hand-over message it receives to a file, one "atom=..." line each.
//     instance_receiver <title> <result file>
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
    HWND window = CreateWindowExA(0, "UiApplication", argv[1], WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return 3;
    Record("ready");
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
