// A push button; its click (mouse, keyboard or BM_CLICK) raises OnClick.
#pragma once

#include "Control.h"

namespace ui {

class Button : public Control {
public:
    explicit Button(Control* parent);

protected:
    void Command(WORD notificationCode) override;
};

}  // namespace ui
