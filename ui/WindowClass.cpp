// Registration of the toolkit's own window classes.
#include "WindowClass.h"

#include "Control.h"
#include "win/SystemError.h"

namespace ui {

const char* RegisterWindowClass(const char* name, WNDPROC procedure, UINT classStyle) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // A class registered before (by an earlier call, or another object of the same kind)
    // is the one wanted; any other failure leaves windows of this class impossible.
    if (!RegisterClassExA(&windowClass)) {
        const DWORD error = GetLastError();
        if (error != ERROR_CLASS_ALREADY_EXISTS)
            throw SystemError(std::string("Impossible d'enregistrer la classe de fenêtre ") + name,
                              error);
    }
    return name;
}

const char* RegisterToolkitClass(const char* name, UINT classStyle) {
    return RegisterWindowClass(name, Control::WindowProc, classStyle);
}

HWND CreateMessageOnlyWindow(const char* className, void* owner, const char* purpose) {
    const HWND window = CreateWindowExA(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    if (!window)
        throw SystemError(std::string("Impossible de créer la fenêtre ") + purpose,
                          GetLastError());
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}

}  // namespace ui
