// Modal showing of a form, and the buttons that Enter and Escape press.
#include "Application.h"
#include "Button.h"
#include "Form.h"

#include <vector>

namespace ui {
namespace {

// Disables the thread's other visible top-level windows for the life of the object, as a
// modal form's owner would be; enables them again before the modal form goes away, so
// that the activation can return to them.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND modal) : modal_(modal) {
        EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(this));
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;
    ~OtherWindowsDisabled() {
        for (auto window = disabled_.rbegin(); window != disabled_.rend(); ++window) {
            if (IsWindow(*window)) EnableWindow(*window, TRUE);
        }
    }

private:
    static BOOL CALLBACK DisableOne(HWND window, LPARAM self) {
        auto* disabler = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != disabler->modal_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabler->disabled_.push_back(window);
        }
        return TRUE;
    }

    HWND modal_;
    std::vector<HWND> disabled_;
};

// The first button of parent's tree that can be pressed and has the role asked for.
Button* FindButton(const Control& parent, bool (Button::*role)() const) {
    for (Control* child : parent.Children()) {
        if (!child->Handle() || !IsWindowVisible(child->Handle()) ||
            !IsWindowEnabled(child->Handle()))
            continue;
        if (auto* button = dynamic_cast<Button*>(child); button && (button->*role)()) return button;
        if (Button* found = FindButton(*child, role)) return found;
    }
    return nullptr;
}

}  // namespace

int Form::ShowModal() {
    if (modal_ || !Handle()) return mrCancel;
    HWND previouslyActive = GetActiveWindow();
    modalResult_ = mrNone;
    modal_ = true;
    {
        OtherWindowsDisabled others(Handle());
        Show();
        SetActiveWindow(Handle());
        while (true) {
            if (modalResult_ != mrNone && CloseModal()) break;
            if (!Visible()) {  // hidden by the program: taken as a cancel
                modalResult_ = mrCancel;
                break;
            }
            MSG message;
            const BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got <= 0) {
                // The program is ending: leave the request for the main loop.
                if (got == 0) PostQuitMessage(int(message.wParam));
                modalResult_ = mrCancel;
                break;
            }
            Application::Deliver(message);
        }
    }
    Hide();
    if (previouslyActive && previouslyActive != Handle() && IsWindow(previouslyActive))
        SetActiveWindow(previouslyActive);
    modal_ = false;
    return modalResult_;
}

bool Form::CloseModal() {
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action != CloseAction::None) return true;
    modalResult_ = mrNone;
    return false;
}

bool Form::PressDialogKeyButton(bool enter) {
    Button* target = nullptr;
    if (enter) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) target = dynamic_cast<Button*>(FromHandle(focus));
        if (!target) target = FindButton(*this, &Button::IsDefault);
    } else {
        target = FindButton(*this, &Button::IsCancel);
    }
    if (!target) return false;
    target->Press();
    return true;
}

}  // namespace ui
