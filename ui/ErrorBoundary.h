// Exceptions never cross a Win32 callback frame: window procedures and timer handlers run
// their work through CatchToErrorBox, which shows an escaping exception in the
// application's error box (captioned with the application title, error icon) and lets the
// program go on, as the class library's default error handling did.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

namespace ui {

// The application's default error display.
void ShowErrorBox(const std::string& message);

template <typename Work>
LRESULT CatchToErrorBox(Work&& work) noexcept {
    std::string message;
    try {
        return work();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Une erreur inattendue s'est produite.";
    }
    ShowErrorBox(message);
    return 0;
}

}  // namespace ui
