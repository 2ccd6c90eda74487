// One-line edit boxes.
#include "Edit.h"

namespace ui {

Edit::Edit(Control* parent) : Control(parent) {
    CreateHandle("EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                 {0, 0, 121, 21}, true);
    SetColor(clWindow);
}

}  // namespace ui
