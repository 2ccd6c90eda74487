// A push button; its click (mouse, keyboard or BM_CLICK) raises OnClick. A button with a
// modal result ends its form's modal showing with that result when clicked. The form's
// default button is pressed by Enter (unless another button has the focus, which Enter
// then presses), its cancel button by Escape.
#pragma once

#include "Control.h"

namespace ui {

class Button : public Control {
public:
    explicit Button(Control* parent);

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    bool IsDefault() const { return default_; }
    void SetDefault(bool isDefault);
    bool IsCancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    // What a click does: hands the modal result to the form, then raises OnClick.
    void Press();

protected:
    void Command(WORD notificationCode) override;

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace ui
