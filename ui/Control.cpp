// The base control: binding of the object to its window, message routing and reflection,
// and the properties common to all controls.
#include "Control.h"

#include "ErrorBoundary.h"
#include "Form.h"
#include "win/SystemError.h"

#include <windowsx.h>

#include <algorithm>
#include <unordered_map>

namespace ui {
namespace {

// Every bound window's object, for the windows whose user data is not ours to use (a system
// control's belongs to its class) and for finding the object of any window without asking
// the Wine server.
std::unordered_map<HWND, Control*>& BoundControls() {
    static std::unordered_map<HWND, Control*> bound;
    return bound;
}

Control* BoundControl(HWND window) {
    const auto found = BoundControls().find(window);
    return found == BoundControls().end() ? nullptr : found->second;
}

LPCSTR SystemCursorId(Cursor cursor) {
    switch (cursor) {
        case Cursor::Hand:
            return IDC_HAND;
        case Cursor::IBeam:
            return IDC_IBEAM;
        case Cursor::Wait:
            return IDC_WAIT;
        case Cursor::Cross:
            return IDC_CROSS;
        case Cursor::Arrow:
        case Cursor::Default:
            break;
    }
    return IDC_ARROW;
}

ShiftState ShiftStateOf(WPARAM keys) {
    return {.shift = (keys & MK_SHIFT) != 0,
            .ctrl = (keys & MK_CONTROL) != 0,
            .alt = GetKeyState(VK_MENU) < 0,
            .left = (keys & MK_LBUTTON) != 0,
            .right = (keys & MK_RBUTTON) != 0,
            .middle = (keys & MK_MBUTTON) != 0};
}

}  // namespace

Control::Control(Control* parent) : parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

Control::~Control() {
    DestroyHandle();
    // Children that outlive their parent lose it rather than point at a dead object.
    for (Control* child : children_)
        child->parent_ = nullptr;
    if (parent_) std::erase(parent_->children_, this);
}

void Control::DestroyHandle() {
    if (!handle_) return;
    if (!hint_.empty()) {
        if (Form* form = OwningForm(); form && form != this) form->RemoveHint(*this);
    }
    DestroyWindow(handle_);
}

Control* Control::FromHandle(HWND window) { return window ? BoundControl(window) : nullptr; }

Form* Control::OwningForm() {
    Control* top = this;
    while (top->parent_)
        top = top->parent_;
    return dynamic_cast<Form*>(top);
}

void Control::CreateHandle(const char* className, DWORD style, DWORD exStyle, const Bounds& bounds,
                           bool systemClass, HWND owner) {
    static int nextChildId = 100;
    HWND parentWindow = parent_ ? parent_->Handle() : owner;
    HMENU id = parent_ ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextChildId++)) : nullptr;
    if (parent_) style |= WS_CHILD | WS_CLIPSIBLINGS;
    HWND window = CreateWindowExA(exStyle, className, "", style, bounds.left, bounds.top,
                                  bounds.width, bounds.height, parentWindow, id,
                                  GetModuleHandleA(nullptr), systemClass ? nullptr : this);
    if (!window) {
        const DWORD error = GetLastError();
        throw SystemError(std::string("Impossible de créer une fenêtre de la classe ") + className,
                          error);
    }
    if (systemClass) {
        // The system's procedure goes on handling what this object leaves to it.
        Bind(window, false);
        systemProcedure_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
        subclassed_ = true;
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
    }
    ApplyFont();
    CaptureAnchorRule();
    laidOutSize_ = SIZE{ClientWidth(), ClientHeight()};
}

void Control::Bind(HWND window, bool ownClass) {
    handle_ = window;
    BoundControls()[window] = this;
    if (ownClass) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Control::Unbind() {
    if (!subclassed_) SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    BoundControls().erase(handle_);
    // Put the system's procedure back unless another subclass (a tooltip's) stands in front
    // of ours: that one then still calls ours, which passes on to the class's procedure.
    if (subclassed_ &&
        GetWindowLongPtrA(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(SubclassProc))
        SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure_));
    subclassed_ = false;
    systemProcedure_ = nullptr;
    handle_ = nullptr;
}

LRESULT CALLBACK Control::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A window of our classes: its user data is its object, or null before WM_NCCREATE
    // and after WM_NCDESTROY.
    Control* control = reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!control && message == WM_NCCREATE) {
        control = static_cast<Control*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (control) control->Bind(window, true);
    }
    if (!control) return DefWindowProcA(window, message, wParam, lParam);
    return control->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK Control::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Control* control = BoundControl(window); control && control->subclassed_)
        return control->Dispatch(message, wParam, lParam);
    // Unbound already (a message after WM_NCDESTROY): the class's own procedure answers.
    return CallWindowProcA(reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)),
                           window, message, wParam, lParam);
}

LRESULT Control::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        const LRESULT result = DefaultHandling(message, wParam, lParam);
        Unbind();
        return result;
    }
    // Every change of text of our own windows passes here: keep it, so that reading the
    // caption asks nothing of the window.
    if (message == WM_SETTEXT && !subclassed_)
        caption_ = lParam ? reinterpret_cast<const char*>(lParam) : "";
    return CatchToErrorBox([&] { return HandleMessage(message, wParam, lParam); });
}

LRESULT Control::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return subclassed_ ? CallWindowProcA(systemProcedure_, handle_, message, wParam, lParam)
                       : DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT Control::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Notifications of child controls go back to the child's object.
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam));
                child && child != this) {
                child->Command(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (Control* child = FromHandle(header->hwndFrom); child && child != this)
                return child->Notify(*header);
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            if (Control* child = FromHandle(reinterpret_cast<HWND>(lParam));
                child && child != this) {
                if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) {
                    return reinterpret_cast<LRESULT>(brush);
                }
            }
            break;
        case WM_SETCURSOR:
            if (reinterpret_cast<HWND>(wParam) == handle_ && LOWORD(lParam) == HTCLIENT &&
                cursor_ != Cursor::Default) {
                ::SetCursor(LoadCursorA(nullptr, SystemCursorId(cursor_)));
                return TRUE;
            }
            break;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED && SizeChangedSinceLayout()) {
                const LRESULT result = DefaultHandling(message, wParam, lParam);
                Realign();
                Resized();
                return result;
            }
            break;
        case WM_GETFONT:
            if (!subclassed_) return reinterpret_cast<LRESULT>(FontHandle());
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            MouseMessage(message, wParam, lParam);
            break;
        case WM_ERASEBKGND:
        case WM_PRINTCLIENT:  // printing a plain container: its background is all it paints
            if (!subclassed_) {
                RECT client;
                GetClientRect(handle_, &client);
                PaintBackground(reinterpret_cast<HDC>(wParam), client);
                return message == WM_ERASEBKGND ? 1 : 0;
            }
            break;
    }
    return DefaultHandling(message, wParam, lParam);
}

void Control::MouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    // The system's controls keep the mouse themselves while pressed. The keys' state is read
    // only for a handler: reading Alt's asks the Wine server, and a window moving under the
    // pointer (the chart's surface, every report) gets a mouse move each time.
    switch (message) {
        case WM_LBUTTONDOWN:
            if (!subclassed_) SetCapture(handle_);
            if (const MouseDownHandler handler = OnMouseDown)
                handler(this, MouseButton::Left, ShiftStateOf(wParam), x, y);
            break;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (const MouseDownHandler handler = OnMouseDown)
                handler(this, message == WM_RBUTTONDOWN ? MouseButton::Right : MouseButton::Middle,
                        ShiftStateOf(wParam), x, y);
            break;
        case WM_LBUTTONUP:
            if (!subclassed_ && GetCapture() == handle_) ReleaseCapture();
            break;
        case WM_MOUSEMOVE:
            if (const MouseMoveHandler handler = OnMouseMove)
                handler(this, ShiftStateOf(wParam), x, y);
            break;
    }
}

bool Control::SizeChangedSinceLayout() {
    const SIZE size{ClientWidth(), ClientHeight()};
    if (size.cx == laidOutSize_.cx && size.cy == laidOutSize_.cy) return false;
    laidOutSize_ = size;
    return true;
}

void Control::PaintBackground(HDC dc, const RECT& rect) {
    FillRect(dc, &rect, colorBrush_.For(GetColor()));
}

void Control::PaintParentBackground(HDC dc, const RECT& rect) {
    if (!parent_) {
        PaintBackground(dc, rect);
        return;
    }
    // Draw in the parent's coordinates: shift the origin by this control's position.
    const Bounds position = GetBounds();
    DcStateSaver saved(dc);
    POINT origin;
    OffsetViewportOrgEx(dc, -position.left, -position.top, &origin);
    RECT parentRect = rect;
    OffsetRect(&parentRect, position.left, position.top);
    IntersectClipRect(dc, parentRect.left, parentRect.top, parentRect.right, parentRect.bottom);
    parent_->PaintBackground(dc, parentRect);
}

HBRUSH Control::ControlColor(HDC dc) {
    SetTextColor(dc, GetFont().color.ToColorRef());
    SetBkColor(dc, GetColor().ToColorRef());
    return colorBrush_.For(GetColor());
}

void Control::Command(WORD) {}

LRESULT Control::Notify(const NMHDR&) { return 0; }

Bounds Control::GetBounds() const {
    if (!handle_) return {};
    RECT rect;
    GetWindowRect(handle_, &rect);
    if (parent_ && parent_->handle_)
        MapWindowPoints(HWND_DESKTOP, parent_->handle_, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

int Control::ClientWidth() const {
    RECT client{};
    if (handle_) GetClientRect(handle_, &client);
    return client.right;
}

int Control::ClientHeight() const {
    RECT client{};
    if (handle_) GetClientRect(handle_, &client);
    return client.bottom;
}

void Control::Place(const Bounds& bounds) {
    if (!handle_ || GetBounds() == bounds) return;
    SetWindowPos(handle_, nullptr, bounds.left, bounds.top, std::max(0, bounds.width),
                 std::max(0, bounds.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetBounds(int left, int top, int width, int height) {
    Place({left, top, width, height});
    CaptureAnchorRule();
    if (align_ != Align::None && parent_) parent_->Realign();
}

void Control::CaptureAnchorRule() {
    anchorRule_.bounds = GetBounds();
    if (parent_) {
        anchorRule_.parentWidth = parent_->ClientWidth();
        anchorRule_.parentHeight = parent_->ClientHeight();
    }
}

void Control::Realign() { LayOutChildren(*this); }

bool Control::Visible() const {
    return handle_ && (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::SetVisible(bool visible) {
    if (!handle_ || Visible() == visible) return;
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
    if (align_ != Align::None && parent_) parent_->Realign();
}

void Control::SetAlign(Align align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

void Control::SetAnchors(Anchors anchors) {
    anchors_ = anchors;
    CaptureAnchorRule();
}

std::string Control::Caption() const {
    if (!handle_) return {};
    if (!subclassed_) return caption_;
    std::string text(GetWindowTextLengthA(handle_) + 1, '\0');
    text.resize(GetWindowTextA(handle_, text.data(), int(text.size())));
    return text;
}

void Control::SetCaption(const std::string& caption) {
    if (handle_) SetWindowTextA(handle_, caption.c_str());
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    if (Form* form = OwningForm(); form && form != this) form->UpdateHint(*this);
}

const Font& Control::GetFont() const {
    static const Font defaultFont;
    if (ownFont_) return *ownFont_;
    return parent_ ? parent_->GetFont() : defaultFont;
}

HFONT Control::FontHandle() const {
    if (ownFont_) return ownFontHandle_.Get();
    return parent_ ? parent_->FontHandle() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Control::SetFont(const Font& font) {
    // The old font stays alive until every window using it has the new one.
    GdiFont previous = std::move(ownFontHandle_);
    ownFont_ = font;
    ownFontHandle_ = CreateGdiFont(font);
    ApplyFont();
}

void Control::ApplyFont() {
    if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    Invalidate();
    for (Control* child : children_) {
        if (!child->ownFont_) child->ApplyFont();
    }
}

Color Control::GetColor() const {
    if (ownColor_) return *ownColor_;
    return parent_ ? parent_->GetColor() : clBtnFace;
}

void Control::SetColor(Color color) {
    ownColor_ = color;
    if (handle_)
        RedrawWindow(handle_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Control::Click() {
    // A copy runs, so a handler that destroys this control does not destroy itself mid-call.
    if (const ClickHandler handler = OnClick) handler(this);
}

void Control::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

}  // namespace ui
