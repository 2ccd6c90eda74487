// Check boxes over the system's BUTTON class.
#include "CheckBox.h"

namespace ui {

CheckBox::CheckBox(Control* parent) : Control(parent) {
    CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, {0, 0, 97, 17}, true);
}

void CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

LRESULT CheckBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Whoever sets the state (this object, the button itself on a click, another program)
    // sends this message, and it passes here first.
    if (message == BM_SETCHECK) checked_ = wParam == BST_CHECKED;
    return Control::HandleMessage(message, wParam, lParam);
}

void CheckBox::Command(WORD notificationCode) {
    // The button has already changed its state when it reports the click.
    if (notificationCode == BN_CLICKED) {
        checked_ = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
        Click();
    }
}

}  // namespace ui
