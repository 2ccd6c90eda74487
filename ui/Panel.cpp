// Container windows with their bevels.
#include "Panel.h"

#include "WindowClass.h"

namespace ui {
namespace {

// Draws width nested one-pixel frames inside rect, light on the top and left edges and dark
// on the others for a raised bevel (the other way round for a lowered one), and shrinks rect
// by them.
void DrawBevel(HDC dc, RECT& rect, Bevel bevel, int width) {
    if (bevel == Bevel::None) return;
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    GdiBrush first(CreateSolidBrush(bevel == Bevel::Raised ? light : dark));
    GdiBrush second(CreateSolidBrush(bevel == Bevel::Raised ? dark : light));
    for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
        const RECT top{rect.left, rect.top, rect.right - 1, rect.top + 1};
        const RECT left{rect.left, rect.top, rect.left + 1, rect.bottom - 1};
        const RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom};
        const RECT right{rect.right - 1, rect.top, rect.right, rect.bottom};
        FillRect(dc, &top, first.Get());
        FillRect(dc, &left, first.Get());
        FillRect(dc, &bottom, second.Get());
        FillRect(dc, &right, second.Get());
        InflateRect(&rect, -1, -1);
    }
}

}  // namespace

Panel::Panel(Control* parent) : Control(parent) {
    // Bevels stand along the edges: a resized panel repaints all of itself.
    static const char* const className = RegisterToolkitClass("UiPanel", CS_HREDRAW | CS_VREDRAW);
    CreateHandle(className, WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, {0, 0, 185, 41},
                 false);
}

void Panel::SetBevelOuter(Bevel bevel) {
    outer_ = bevel;
    Reframe();
}

void Panel::SetBevelInner(Bevel bevel) {
    inner_ = bevel;
    Reframe();
}

void Panel::SetBevelWidth(int width) {
    bevelWidth_ = width < 1 ? 1 : width;
    Reframe();
}

int Panel::FrameWidth() const {
    return (outer_ != Bevel::None ? bevelWidth_ : 0) + (inner_ != Bevel::None ? bevelWidth_ : 0);
}

void Panel::Reframe() {
    Realign();
    Invalidate();
}

void Panel::PaintBackground(HDC dc, const RECT& rect) {
    Control::PaintBackground(dc, rect);
    RECT frame;
    GetClientRect(Handle(), &frame);
    DrawBevel(dc, frame, outer_, bevelWidth_);
    DrawBevel(dc, frame, inner_, bevelWidth_);
}

}  // namespace ui
