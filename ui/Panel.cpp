// A plain container window.
#include "Panel.h"

#include "WindowClass.h"

namespace ui {

Panel::Panel(Control* parent) : Control(parent) {
    static const char* const className = RegisterToolkitClass("UiPanel");
    CreateHandle(className, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {0, 0, 185, 41},
                 false);
}

}  // namespace ui
