// TvscObj: the session's small check box on the client's form, whose click shows or hides
// the session's log. (SimConnect's notifications come to no window: the link thread waits
// on an event.)
#pragma once

#include "CheckBox.h"

class TVornSimConnect;

class TvscObj : public ui::CheckBox {
public:
    explicit TvscObj(ui::Control* parent) : ui::CheckBox(parent) {}

    TVornSimConnect* VSC = nullptr;
};
