// Text labels, painted by the toolkit.
#include "Label.h"

#include "WindowClass.h"

namespace ui {

Label::Label(Control* parent) : Control(parent) {
    // Centred or wrapped text moves when the label is resized: repaint all of it then.
    static const char* const className = RegisterToolkitClass("UiLabel", CS_HREDRAW | CS_VREDRAW);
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

void Label::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    FitToText();
    Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToText();
}

UINT Label::TextFormat() const {
    UINT format = DT_EXPANDTABS;
    if (wordWrap_) format |= DT_WORDBREAK;
    if (alignment_ == TextAlignment::Center) format |= DT_CENTER;
    if (alignment_ == TextAlignment::Right) format |= DT_RIGHT;
    return format;
}

void Label::FitToText() {
    if (!autoSize_ || !Handle()) return;
    // An empty label keeps the height of one line.
    const std::string text = Caption();
    WindowDc dc(Handle());
    DcSelection font(dc.Get(), FontHandle());
    RECT box{0, 0, wordWrap_ ? ClientWidth() : 0, 0};
    DrawTextA(dc.Get(), text.empty() ? " " : text.c_str(), -1, &box, TextFormat() | DT_CALCRECT);
    const Bounds bounds = GetBounds();
    SetBounds(bounds.left, bounds.top, wordWrap_ ? bounds.width : int(box.right), int(box.bottom));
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
    const UINT format = TextFormat();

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
            // Painted at once, as the system's static text does: one painting per change,
            // without the round of invalidating, erasing and WM_PAINT.
            const LRESULT result = DefaultHandling(message, wParam, lParam);
            FitToText();
            if (IsWindowVisible(Handle())) {
                WindowDc dc(Handle());
                Paint(dc.Get());
            }
            return result;
        }
        case WM_SETFONT: {
            const LRESULT result = DefaultHandling(message, wParam, lParam);
            FitToText();
            Invalidate();
            return result;
        }
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace ui
