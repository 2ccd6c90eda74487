// Push buttons over the system's BUTTON class.
#include "Button.h"

#include "Form.h"

namespace ui {

Button::Button(Control* parent) : Control(parent) {
    CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, {0, 0, 75, 25}, true);
}

void Button::SetDefault(bool isDefault) {
    default_ = isDefault;
    // The default button wears the heavier frame.
    SendMessageA(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Button::Command(WORD notificationCode) {
    if (notificationCode == BN_CLICKED) Press();
}

void Button::Press() {
    // The form learns its result first: the click handler may destroy this button.
    if (modalResult_ != 0) {
        if (Form* form = OwningForm()) form->SetModalResult(modalResult_);
    }
    Click();
}

}  // namespace ui
