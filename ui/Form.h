// A top-level window of the program: component name, caption, outer size and position,
// minimum size, border and title-bar buttons, always-on-top, window state, background
// colour, a default font for its controls, hints (tooltips), modal showing and the
// creation, activation, close, resize and hot-key events.
//
// Forms are owned by the application's hidden window. A form is built hidden by its
// constructor; DoCreate runs its OnCreate handler (Application::CreateForm does this).
//
// Enter and Escape reach a form as the dialog manager's IDOK and IDCANCEL commands: Enter
// presses the focused button, or else the default button; Escape presses the cancel button.
#pragma once

#include "Control.h"

#include <functional>
#include <string>

namespace ui {

// Sizeable and Single: a normal frame, with or without sizing border. ToolWindow: a small
// title bar with a close box only, fixed size. None: no frame and no title bar at all.
enum class BorderStyle { Sizeable, Single, ToolWindow, None };

enum class WindowState { Normal, Minimized, Maximized };

// Modal results besides those of the buttons: none yet, and closing without a button.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = IDOK;
inline constexpr int mrCancel = IDCANCEL;

struct BorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};

// What closing does with the form; OnClose may change it.
enum class CloseAction { None, Hide };

class Form : public Control {
public:
    Form();
    ~Form() override;

    std::function<void()> OnCreate;
    // Each time the form becomes the active window.
    std::function<void()> OnActivate;
    std::function<void(CloseAction& action)> OnClose;
    std::function<void()> OnResize;
    // A hot key registered for this form's window was pressed (WM_HOTKEY): its identifier.
    std::function<void(int id)> OnHotKey;

    // Runs OnCreate; an error there is shown and creation goes on.
    void DoCreate();

    // The name under which the program knows the form ("fMain"), empty until given.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    void SetClientSize(int width, int height);
    // The smallest outer size the user can give the window; 0 for no limit.
    void SetMinSize(int width, int height);
    void SetBorderStyle(BorderStyle style);
    void SetBorderIcons(BorderIcons icons);
    void SetAlwaysOnTop(bool onTop);
    bool AlwaysOnTop() const { return alwaysOnTop_; }

    // A hidden form keeps the state it is given and takes it when it is shown.
    WindowState GetWindowState() const;
    void SetWindowState(WindowState state);

    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    void Show();
    // Shows the form without taking the activation from the active window.
    void ShowNoActivate();
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible) override;
    // Asks the form to close, as the close button does: runs OnClose, then hides the form
    // (and ends the program's message loop when this is the main form). A modal form
    // ends its showing with mrCancel instead.
    void Close();

    // Shows the form and handles messages until its modal result is set (by a button with
    // a modal result, by SetModalResult, or mrCancel by closing); the program's other
    // windows are disabled meanwhile. OnClose runs then; a CloseAction::None there keeps
    // the form up. Returns the modal result; the form is hidden again.
    int ShowModal();
    bool IsModal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    bool IsMainForm() const;

    // Hint bookkeeping for the controls on this form.
    void UpdateHint(Control& control);
    void RemoveHint(Control& control);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Resized() override;

private:
    void ApplyFrameStyle();
    void ShowAs(bool activate);
    bool CloseModal();
    bool PressDialogKeyButton(bool enter);
    HWND HintWindow();
    static LRESULT CALLBACK HintWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR form);

    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    BorderIcons borderIcons_;
    bool alwaysOnTop_ = false;
    bool showHint_ = false;
    SIZE minSize_{0, 0};
    HWND hintWindow_ = nullptr;
    HWND lastFocus_ = nullptr;
    std::string name_;
    WindowState hiddenState_ = WindowState::Normal;
    bool modal_ = false;
    int modalResult_ = mrNone;
};

}  // namespace ui
