// The application object and the program's default error display.
#include "Application.h"

#include "ErrorBoundary.h"
#include "WindowClass.h"
#include "win/ApplicationInfo.h"

#include <commctrl.h>

namespace ui {
namespace {

Application* instance = nullptr;

// The window class of the hidden application window; a second copy of the program finds
// the first by this class and the title.
constexpr char applicationClass[] = "UiApplication";

LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HICON LoadIconSized(int resourceId, int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId),
                                         IMAGE_ICON, size, size, 0));
}

}  // namespace

void ShowErrorBox(const std::string& message) {
    if (instance) {
        instance->ShowError(message);
    } else {
        MessageBoxA(nullptr, message.c_str(), ApplicationTitle().c_str(), MB_OK | MB_ICONERROR);
    }
}

Application* Application::Instance() { return instance; }

Application::Application() {
    instance = this;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    RegisterWindowClass(applicationClass, ApplicationWindowProc);
    // Hidden for good: it carries the title and owns the forms, the forms show themselves.
    window_.Reset(CreateWindowExA(0, applicationClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr));
    SetApplicationWindow(window_.Get());
}

Application::~Application() {
    SetApplicationMainWindow(nullptr);
    SetApplicationWindow(nullptr);
    mainForm_ = nullptr;
    // Forms go in the reverse order of their making.
    while (!forms_.empty())
        forms_.pop_back();
    // The forms' windows are gone: now the window that owned them and their icons.
    window_.Reset();
    largeIcon_.Reset();
    smallIcon_.Reset();
    instance = nullptr;
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    SetWindowTextA(window_.Get(), title.c_str());
    SetApplicationTitle(title);
}

void Application::SetIcon(int resourceId) {
    largeIcon_.Reset(LoadIconSized(resourceId, SM_CXICON));
    smallIcon_.Reset(LoadIconSized(resourceId, SM_CXSMICON));
}

Form& Application::AddForm(std::unique_ptr<Form> form) {
    Form& added = *form;
    forms_.push_back(std::move(form));
    if (!mainForm_) {
        mainForm_ = &added;
        // The main form has its own task-bar button although the application window owns it.
        const LONG_PTR exStyle = GetWindowLongPtrA(added.Handle(), GWL_EXSTYLE);
        SetWindowLongPtrA(added.Handle(), GWL_EXSTYLE, exStyle | WS_EX_APPWINDOW);
        SetApplicationMainWindow(added.Handle());
    }
    return added;
}

int Application::Run() {
    if (!mainForm_) return 0;
    if (!mainForm_->Visible()) mainForm_->Show();
    running_ = true;
    MSG message;
    int exitCode = 0;
    while (true) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            exitCode = int(message.wParam);
            break;
        }
        if (got < 0) break;
        Deliver(message);
    }
    running_ = false;
    return exitCode;
}

void Application::Deliver(MSG& message) {
    // Tab, arrow, space, Enter, Escape and access keys move between and press the controls
    // of the active form. Only keyboard messages need it (WM_CHAR and WM_SYSCHAR included):
    // the others go straight to their window, without looking up the active one.
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        HWND active = GetActiveWindow();
        if (active && dynamic_cast<Form*>(Control::FromHandle(active)) &&
            IsDialogMessageA(active, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void Application::Terminate(int exitCode) { PostQuitMessage(exitCode); }

void Application::ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Leave the request for the message loop.
            PostQuitMessage(int(message.wParam));
            break;
        }
        Deliver(message);
    }
}

void Application::ShowError(const std::string& message) {
    HWND owner = GetActiveWindow();
    if (!owner && mainForm_ && mainForm_->Visible()) owner = mainForm_->Handle();
    MessageBoxA(owner, message.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace ui
