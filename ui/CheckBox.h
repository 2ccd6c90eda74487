// A check box. As in the class library, changing its state from the program raises
// OnClick exactly as a user's click does, and only when the state really changes.
//
// The object knows the box's state as it is set or clicked (the program reads it on every
// frame report; asking the window each time would cost a message and more).
#pragma once

#include "Control.h"

namespace ui {

class CheckBox : public Control {
public:
    explicit CheckBox(Control* parent);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Command(WORD notificationCode) override;

private:
    bool checked_ = false;  // a new box is unchecked
};

}  // namespace ui
