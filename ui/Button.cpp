// Push buttons over the system's BUTTON class.
#include "Button.h"

namespace ui {

Button::Button(Control* parent) : Control(parent) {
    CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, {0, 0, 75, 25}, true);
}

void Button::Command(WORD notificationCode) {
    if (notificationCode == BN_CLICKED) Click();
}

}  // namespace ui
