// Registration of the toolkit's own window classes.
#include "WindowClass.h"

#include "Control.h"

namespace ui {

const char* RegisterToolkitClass(const char* name, UINT classStyle) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = Control::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // A second registration (another caller of the same class) fails harmlessly.
    RegisterClassExA(&windowClass);
    return name;
}

}  // namespace ui
