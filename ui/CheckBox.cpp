// Check boxes over the system's BUTTON class.
#include "CheckBox.h"

namespace ui {

CheckBox::CheckBox(Control* parent) : Control(parent) {
    CreateHandle("BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, {0, 0, 97, 17}, true);
}

bool CheckBox::Checked() const {
    return Handle() && SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) {
    if (Checked() == checked) return;
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

void CheckBox::Command(WORD notificationCode) {
    // The button has already changed its state when it reports the click.
    if (notificationCode == BN_CLICKED) Click();
}

}  // namespace ui
