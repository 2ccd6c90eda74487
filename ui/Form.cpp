// Top-level forms: frame styles, sizing limits, closing, focus memory and hints.
#include "Form.h"

#include "Application.h"
#include "ErrorBoundary.h"
#include "WindowClass.h"
#include "win/SystemError.h"

#include <commctrl.h>

#include <algorithm>

namespace ui {
namespace {

constexpr DWORD frameStyleMask =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;

DWORD FrameStyle(BorderStyle border, const BorderIcons& icons) {
    if (border == BorderStyle::None) return WS_POPUP;
    if (border == BorderStyle::ToolWindow) return WS_CAPTION | WS_SYSMENU;  // the close box
    DWORD style = WS_CAPTION;
    if (icons.systemMenu) {
        style |= WS_SYSMENU;
        if (icons.minimize) style |= WS_MINIMIZEBOX;
        if (icons.maximize) style |= WS_MAXIMIZEBOX;
    }
    if (border == BorderStyle::Sizeable) style |= WS_THICKFRAME;
    return style;
}

TTTOOLINFOA ToolFor(HWND form, const Control& control) {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;  // understood by every version of the common controls
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
    return tool;
}

constexpr UINT_PTR hintSubclassId = 1;

}  // namespace

Form::Form() : Control(nullptr) {
    static const char* const className = RegisterToolkitClass("UiForm", CS_DBLCLKS);
    Application* application = Application::Instance();
    CreateHandle(className,
                 WS_OVERLAPPED | WS_CLIPCHILDREN | FrameStyle(borderStyle_, borderIcons_),
                 WS_EX_CONTROLPARENT, {0, 0, 320, 240}, false,
                 application ? application->Handle() : nullptr);
    SetColor(clBtnFace);
    SetFont(Font{});
    // Focus rectangles and underlined access keys show once the keyboard is used, as in dialogs.
    SendMessageA(Handle(), WM_CHANGEUISTATE,
                 MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    if (application) {
        if (HICON icon = application->LargeIcon())
            SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        if (HICON icon = application->SmallIcon())
            SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

Form::~Form() {
    if (hintWindow_) DestroyWindow(hintWindow_);
}

void Form::DoCreate() {
    CatchToErrorBox([this] {
        if (OnCreate) OnCreate();
        return 0;
    });
}

void Form::SetClientSize(int width, int height) {
    RECT window;
    RECT client;
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(Handle(), nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetMinSize(int width, int height) {
    minSize_ = SIZE{width, height};
    const Bounds bounds = GetBounds();
    if (bounds.width < width || bounds.height < height) {
        SetWindowPos(Handle(), nullptr, 0, 0, std::max(bounds.width, width),
                     std::max(bounds.height, height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form::SetBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    ApplyFrameStyle();
}

void Form::SetBorderIcons(BorderIcons icons) {
    borderIcons_ = icons;
    ApplyFrameStyle();
}

void Form::ApplyFrameStyle() {
    const LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    SetWindowLongPtrA(Handle(), GWL_STYLE,
                      (style & ~LONG_PTR(frameStyleMask)) | FrameStyle(borderStyle_, borderIcons_));
    const LONG_PTR exStyle = GetWindowLongPtrA(Handle(), GWL_EXSTYLE);
    SetWindowLongPtrA(Handle(), GWL_EXSTYLE,
                      borderStyle_ == BorderStyle::ToolWindow
                          ? exStyle | WS_EX_TOOLWINDOW
                          : exStyle & ~LONG_PTR(WS_EX_TOOLWINDOW));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetAlwaysOnTop(bool onTop) {
    alwaysOnTop_ = onTop;
    SetWindowPos(Handle(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::SetShowHint(bool show) {
    showHint_ = show;
    if (hintWindow_) SendMessageA(hintWindow_, TTM_ACTIVATE, show, 0);
}

WindowState Form::GetWindowState() const {
    if (!Visible()) return hiddenState_;
    if (IsIconic(Handle())) return WindowState::Minimized;
    if (IsZoomed(Handle())) return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::SetWindowState(WindowState state) {
    if (!Visible()) {
        hiddenState_ = state;
        return;
    }
    ShowWindow(Handle(), state == WindowState::Maximized   ? SW_MAXIMIZE
                         : state == WindowState::Minimized ? SW_MINIMIZE
                                                           : SW_RESTORE);
}

void Form::Show() { ShowAs(true); }

void Form::ShowNoActivate() { ShowAs(false); }

void Form::ShowAs(bool activate) {
    if (!Handle() || Visible()) return;
    int command = activate ? SW_SHOW : SW_SHOWNA;
    if (hiddenState_ == WindowState::Maximized) {
        command = SW_SHOWMAXIMIZED;
    } else if (hiddenState_ == WindowState::Minimized) {
        command = activate ? SW_SHOWMINIMIZED : SW_SHOWMINNOACTIVE;
    } else if (IsZoomed(Handle()) || IsIconic(Handle())) {
        command = activate ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE;
    }
    ShowWindow(Handle(), command);
}

void Form::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else if (Visible()) {
        hiddenState_ = GetWindowState();
        ShowWindow(Handle(), SW_HIDE);
    }
}

void Form::Close() {
    if (modal_) {
        modalResult_ = mrCancel;  // the modal loop runs OnClose
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == CloseAction::None) return;
    Hide();
    if (IsMainForm()) Application::Instance()->Terminate();
}

bool Form::IsMainForm() const {
    const Application* application = Application::Instance();
    return application && application->MainForm() == this;
}

HWND Form::HintWindow() {
    if (!hintWindow_) {
        hintWindow_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!hintWindow_)
            throw SystemError("Impossible de créer la fenêtre des bulles d'aide", GetLastError());
        // The form owns the tooltip, so the system destroys it with the form: hear of it.
        SetWindowSubclass(hintWindow_, HintWindowProc, hintSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
        SendMessageA(hintWindow_, TTM_ACTIVATE, showHint_, 0);
    }
    return hintWindow_;
}

LRESULT CALLBACK Form::HintWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR form) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, HintWindowProc, hintSubclassId);
        reinterpret_cast<Form*>(form)->hintWindow_ = nullptr;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void Form::UpdateHint(Control& control) {
    if (!control.Handle()) return;
    TTTOOLINFOA tool = ToolFor(Handle(), control);
    HWND hints = HintWindow();
    SendMessageA(hints, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (control.Hint().empty()) return;
    tool.lpszText = const_cast<char*>(control.Hint().c_str());  // the tooltip keeps its own copy
    SendMessageA(hints, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Form::RemoveHint(Control& control) {
    if (!hintWindow_ || !control.Handle()) return;
    TTTOOLINFOA tool = ToolFor(Handle(), control);
    SendMessageA(hintWindow_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Form::Resized() {
    if (OnResize) OnResize();
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            if (minSize_.cx > 0) info->ptMinTrackSize.x = minSize_.cx;
            if (minSize_.cy > 0) info->ptMinTrackSize.y = minSize_.cy;
            return 0;
        }
        case WM_ACTIVATE:
            // Give the focus back to the control that had it when the form was last active.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
            } else if (!HIWORD(wParam)) {
                HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_)
                                  ? lastFocus_
                                  : GetNextDlgTabItem(Handle(), nullptr, FALSE);
                if (target) SetFocus(target);
                if (const std::function<void()> handler = OnActivate) handler();
                if (target) return 0;
            }
            break;
        case WM_COMMAND:
            // Enter and Escape, as the dialog manager reports them.
            if (lParam == 0 && (wParam == IDOK || wParam == IDCANCEL)) {
                PressDialogKeyButton(wParam == IDOK);
                return 0;
            }
            break;
        case WM_HOTKEY:
            if (const std::function<void(int)> handler = OnHotKey) handler(int(wParam));
            return 0;
        case WM_ENDSESSION:
            // Windows is ending the session: close as the user would, so that the program's
            // closing work (files, settings) is done before the process goes.
            if (wParam && IsMainForm()) Close();
            return 0;
        case WM_DESTROY:
            if (IsMainForm() && Application::Instance()->Running())
                Application::Instance()->Terminate();
            break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace ui
