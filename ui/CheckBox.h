// A check box. As in the class library, changing its state from the program raises
// OnClick exactly as a user's click does, and only when the state really changes.
#pragma once

#include "Control.h"

namespace ui {

class CheckBox : public Control {
public:
    explicit CheckBox(Control* parent);

    bool Checked() const;
    void SetChecked(bool checked);

protected:
    void Command(WORD notificationCode) override;
};

}  // namespace ui
