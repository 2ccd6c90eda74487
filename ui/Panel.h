// A plain container: a rectangle of its colour (no bevel) that holds and lays out controls.
#pragma once

#include "Control.h"

namespace ui {

class Panel : public Control {
public:
    explicit Panel(Control* parent);
};

}  // namespace ui
