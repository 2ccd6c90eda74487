// A top-level window of the program: caption, outer size and position, minimum size,
// border and title-bar buttons, always-on-top, background colour, a default font for its
// controls, hints (tooltips) and the creation, close and resize events.
//
// Forms are owned by the application's hidden window. A form is built hidden by its
// constructor; DoCreate runs its OnCreate handler (Application::CreateForm does this).
#pragma once

#include "Control.h"

#include <functional>

namespace ui {

enum class BorderStyle { Sizeable, Single };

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
    std::function<void(CloseAction& action)> OnClose;
    std::function<void()> OnResize;

    // Runs OnCreate; an error there is shown and creation goes on.
    void DoCreate();

    void SetClientSize(int width, int height);
    // The smallest outer size the user can give the window; 0 for no limit.
    void SetMinSize(int width, int height);
    void SetBorderStyle(BorderStyle style);
    void SetBorderIcons(BorderIcons icons);
    void SetAlwaysOnTop(bool onTop);
    bool AlwaysOnTop() const { return alwaysOnTop_; }

    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    void Show();
    void Hide() { SetVisible(false); }
    void SetVisible(bool visible) override;
    // Asks the form to close, as the close button does: runs OnClose, then hides the form
    // (and ends the program's message loop when this is the main form).
    void Close();

    bool IsMainForm() const;

    // Hint bookkeeping for the controls on this form.
    void UpdateHint(Control& control);
    void RemoveHint(Control& control);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Resized() override;

private:
    void ApplyFrameStyle();
    HWND HintWindow();
    static LRESULT CALLBACK HintWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam, UINT_PTR id, DWORD_PTR form);

    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    BorderIcons borderIcons_;
    bool alwaysOnTop_ = false;
    bool showHint_ = false;
    SIZE minSize_{0, 0};
    HWND hintWindow_ = nullptr;
    HWND lastFocus_ = nullptr;
};

}  // namespace ui
