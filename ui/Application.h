// The application object: one per program. It carries the title (on its hidden
// application window, which owns the program's forms, and in the support library), owns
// the forms made with CreateForm (the first becomes the main form), runs the message loop
// until the main form closes, and shows errors that escape event handlers.
#pragma once

#include "Form.h"
#include "UserHolders.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The program's application object, or null when there is none.
    static Application* Instance();

    // The hidden application window.
    HWND Handle() const { return window_.Get(); }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    // The program's icon, from the module's resources; forms created afterwards carry it.
    void SetIcon(int resourceId);
    HICON LargeIcon() const { return largeIcon_.Get(); }
    HICON SmallIcon() const { return smallIcon_.Get(); }

    // Makes a form of class F, owned by the application, points reference at it, then runs
    // its OnCreate. The first form made becomes the main form.
    template <class F>
    void CreateForm(F*& reference) {
        auto form = std::make_unique<F>();
        reference = form.get();
        AddForm(std::move(form)).DoCreate();
    }

    Form* MainForm() const { return mainForm_; }

    // Shows the main form if it is hidden and runs the message loop until Terminate;
    // returns the exit code.
    int Run();
    bool Running() const { return running_; }
    // Ends the message loop (at once if it runs, else as soon as it starts).
    void Terminate(int exitCode = 0);
    // Handles every message waiting in the queue, then returns.
    void ProcessMessages();
    // Handles one message taken from the queue: the dialog keys of the active form (Tab,
    // arrows, Enter, Escape), else translation and dispatch. Every message loop uses this.
    static void Deliver(MSG& message);

    // The default error display: a message box with the error icon, captioned with the title.
    void ShowError(const std::string& message);

private:
    Form& AddForm(std::unique_ptr<Form> form);

    OwnedWindow window_;
    std::string title_;
    OwnedIcon largeIcon_;
    OwnedIcon smallIcon_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mainForm_ = nullptr;
    bool running_ = false;
};

}  // namespace ui
