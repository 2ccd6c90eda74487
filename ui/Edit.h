// A one-line edit box over the system's EDIT class, sunken, 21 pixels high, reached by Tab.
// Its text is the control's caption; Text and SetText say so.
#pragma once

#include "Control.h"

#include <string>

namespace ui {

class Edit : public Control {
public:
    explicit Edit(Control* parent);

    std::string Text() const { return Caption(); }
    void SetText(const std::string& text) { SetCaption(text); }
};

}  // namespace ui
