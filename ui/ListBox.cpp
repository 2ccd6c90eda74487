// List boxes over the system's LISTBOX class. Their colour reaches the system through the
// parent's WM_CTLCOLORLISTBOX, which the toolkit hands back to this control.
#include "ListBox.h"

namespace ui {

ListBox::ListBox(Control* parent) : Control(parent) {
    // No integral height: the list keeps exactly the height it is given.
    CreateHandle("LISTBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                 WS_EX_CLIENTEDGE, {0, 0, 121, 97}, true);
    SetColor(clWindow);
}

int ListBox::AddLine(const std::string& line) {
    return int(SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())));
}

void ListBox::DeleteFirstLine() {
    if (Count() > 0) SendMessageA(Handle(), LB_DELETESTRING, 0, 0);
}

void ListBox::Clear() { SendMessageA(Handle(), LB_RESETCONTENT, 0, 0); }

int ListBox::Count() const { return Handle() ? int(SendMessageA(Handle(), LB_GETCOUNT, 0, 0)) : 0; }

std::string ListBox::Line(int index) const {
    const LRESULT length = Handle() ? SendMessageA(Handle(), LB_GETTEXTLEN, index, 0) : LB_ERR;
    if (length == LB_ERR) return {};
    std::string text(std::size_t(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(Handle(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == LB_ERR ? 0 : std::size_t(copied));
    return text;
}

void ListBox::SetSelectedIndex(int index) { SendMessageA(Handle(), LB_SETCURSEL, index, 0); }

int ListBox::SelectedIndex() const {
    return Handle() ? int(SendMessageA(Handle(), LB_GETCURSEL, 0, 0)) : -1;
}

int ListBox::TopIndex() const {
    return Handle() ? int(SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0)) : 0;
}

}  // namespace ui
