// KadrelRun.cpp: Kadrel.exe worked from outside through window messages.
#include "KadrelRun.h"

#include "TestWindows.h"

#include <commctrl.h>

namespace rig {
namespace {

// Kadrel runs as a process of its own and is worked through its windows. WaitForWindow has to
// succeed first: it finds the main window and status bar that the other methods read, click and
// close. Clicks and close requests are posted and return at once, while panel texts and check
// states are asked for with a 10-second limit, so a hung program cannot block the test. Windows
// are told apart by process id, visibility and class, which keeps other running programs out.
LONGLONG PerformanceCounterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

struct MainWindowSearch {
    DWORD processId;
    HWND found;
};

// Returning FALSE ends the enumeration at the first match. EnumWindows then returns FALSE as well,
// so the caller goes by found, which stays null without a match.
BOOL CALLBACK NoteMainWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<MainWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window) ||
        uitest::ClassOf(window) != "UiForm")
        return TRUE;
    search->found = window;
    return FALSE;
}

struct BoxSearch {
    DWORD processId;
    std::vector<ShownBox> boxes;
};

// Goes on after a match, because several boxes may be open at once.
BOOL CALLBACK NoteBox(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<BoxSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window) ||
        uitest::ClassOf(window) != "#32770")
        return TRUE;
    ShownBox box{window, uitest::TextOf(window), {}};
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // An icon is a Static control too; those without text are left out.
        if (uitest::ClassOf(child) == "Static" && !uitest::TextOf(child).empty())
            box.texts.push_back(uitest::TextOf(child));
    }
    search->boxes.push_back(box);
    return TRUE;
}

}  // namespace

KadrelRun::KadrelRun(const std::string& programPath)
    : program_(programPath), startedAt_(PerformanceCounterNow()) {}

// Boxes are answered before the main window is asked to close, since an open modal box would hold
// up the shutdown. Without a known window nothing can be asked of it, so the wait is zero.
KadrelRun::~KadrelRun() {
    if (!Running()) return;
    for (const ShownBox& box : MessageBoxes())
        CloseBox(box);
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    // StartedProgram ends it by force when it is still there.
    WaitForSingleObject(Process(), window_ ? generousMs : 0);
}

// A wait of 0 ms only asks: a timeout means the process has not ended.
bool KadrelRun::Running() const {
    return Started() && WaitForSingleObject(Process(), 0) == WAIT_TIMEOUT;
}

bool KadrelRun::WaitForWindow(DWORD timeoutMs) {
    return WaitUntil(
        [&] {
            if (!Running()) return false;
            MainWindowSearch search{Id(), nullptr};
            EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found) {
                window_ = search.found;
                // The window can be visible before its status bar exists, so the search is
                // repeated until both are there.
                statusBar_ = FindWindowExA(window_, nullptr, STATUSCLASSNAMEA, nullptr);
            }
            return statusBar_ != nullptr;
        },
        timeoutMs);
}

std::string KadrelRun::PanelText(int panel) const {
    // The status bar's messages carry pointers that are only good in its process: the text
    // goes to a buffer in Kadrel's own memory and is read from there.
    constexpr SIZE_T size = 512;
    void* remote = VirtualAllocEx(Process(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return "(no buffer)";
    std::string text(size, '\0');
    DWORD_PTR result = 0;
    // If the message fails or times out, text keeps its zeros and the result is an empty string.
    if (SendMessageTimeoutA(statusBar_, SB_GETTEXTA, panel, reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, 10000, &result))
        ReadProcessMemory(Process(), remote, text.data(), size - 1, nullptr);
    // MEM_RELEASE requires a size of 0 and frees the whole block.
    VirtualFreeEx(Process(), remote, 0, MEM_RELEASE);
    // At most 511 of the 512 bytes were read, so the last is still zero and find cannot miss.
    text.resize(text.find('\0'));
    // Centred panels begin with a tab.
    const std::size_t first = text.find_first_not_of('\t');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The whole text must be equal, leading tabs aside.
bool KadrelRun::WaitForPanel(int panel, const std::string& text, DWORD timeoutMs) const {
    return WaitUntil([&] { return PanelText(panel) == text; }, timeoutMs);
}

// Takes the first label that is not the fixed "FPS :" caption; empty when there is none.
std::string KadrelRun::Digits() const {
    for (HWND label : metertest::ChildWindows(window_, "UiLabel")) {
        const std::string text = uitest::TextOf(label);
        if (text != "FPS :") return text;
    }
    return {};
}

HWND KadrelRun::Control(const std::string& className, const std::string& caption) const {
    return window_ ? metertest::ChildWindow(window_, className, caption) : nullptr;
}

// False as well when the box is missing or does not reply in time.
bool KadrelRun::Checked(const std::string& caption) const {
    const HWND box = Control("Button", caption);
    DWORD_PTR state = 0;
    return box && SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 10000, &state) &&
           state == BST_CHECKED;
}

// Posted, because a sent click would not return while its handler shows a message box. Without
// such a button nothing happens.
void KadrelRun::Click(const std::string& caption) const {
    if (const HWND control = Control("Button", caption)) PostMessageA(control, BM_CLICK, 0, 0);
}

std::vector<ShownBox> KadrelRun::MessageBoxes() const {
    BoxSearch search{Id(), {}};
    EnumWindows(NoteBox, reinterpret_cast<LPARAM>(&search));
    return search.boxes;
}

void KadrelRun::CloseBox(const ShownBox& box) { PostMessageA(box.window, WM_COMMAND, IDOK, 0); }

// WM_NULL has no effect, so a reply shows just that the window's thread is handling messages.
bool KadrelRun::Answers() const {
    DWORD_PTR answer = 0;
    return window_ &&
           SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer) != 0;
}

// STILL_ACTIVE means it did not end in time. For a program that has already ended, its exit code
// is returned at once.
DWORD KadrelRun::Close(DWORD timeoutMs) {
    if (!Running()) return ExitCode();
    PostMessageA(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(Process(), timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    return ExitCode();
}

// Also STILL_ACTIVE when the program was not started.
DWORD KadrelRun::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (Started()) GetExitCodeProcess(Process(), &code);
    return code;
}

}  // namespace rig
