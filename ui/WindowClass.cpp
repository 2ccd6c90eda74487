// Registration of the toolkit's own window classes.
#include "WindowClass.h"

#include "Control.h"

namespace ui {

const char* RegisterWindowClass(const char* name, WNDPROC procedure, UINT classStyle) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
    return name;
}

const char* RegisterToolkitClass(const char* name, UINT classStyle) {
    return RegisterWindowClass(name, Control::WindowProc, classStyle);
}

}  // namespace ui
