// Text labels, painted by the toolkit.
#include "Label.h"

#include "WindowClass.h"

namespace ui {

Label::Label(Control* parent) : Control(parent) {
    static const char* const className = RegisterToolkitClass("UiLabel");
    CreateHandle(className, WS_VISIBLE, 0, {0, 0, 65, 13}, false);
}

void Label::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void Label::SetLayout(TextLayout layout) {
    layout_ = layout;
    Invalidate();
}

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void Label::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    if (transparent_) {
        PaintParentBackground(dc, client);
    } else {
        PaintBackground(dc, client);
    }

    const std::string text = Caption();
    DcSelection font(dc, FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetFont().color.ToColorRef());
    UINT format = DT_EXPANDTABS;
    if (alignment_ == TextAlignment::Center) format |= DT_CENTER;
    if (alignment_ == TextAlignment::Right) format |= DT_RIGHT;

    // Vertical placement: measure the text, then move its box down as the layout asks.
    RECT textBox = client;
    DrawTextA(dc, text.c_str(), -1, &textBox, format | DT_CALCRECT);
    const int freeHeight = (client.bottom - client.top) - (textBox.bottom - textBox.top);
    RECT target = client;
    if (layout_ == TextLayout::Center) target.top += freeHeight / 2;
    if (layout_ == TextLayout::Bottom) target.top += freeHeight;
    DrawTextA(dc, text.c_str(), -1, &target, format);
}

LRESULT Label::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PaintDc dc(Handle());
            Paint(dc.Get());
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // Paint covers the whole label
        case WM_SETTEXT: {
            const LRESULT result = DefaultHandling(message, wParam, lParam);
            Invalidate();
            return result;
        }
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace ui
