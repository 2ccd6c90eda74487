// The base of every window of the toolkit: one C++ object per HWND, bound to it for the
// window's whole life, with the properties the class library gave every control (parent,
// bounds, visibility, hint, font, colour, cursor, alignment, anchors) and a click event.
//
// Windows of the toolkit's own classes are bound at WM_NCCREATE; the system's controls
// (buttons, status bars) are subclassed right after creation, by replacing their window
// procedure. The object of a window of our classes is in the window's user data; that of a
// system control (whose user data belongs to its class) in the toolkit's own table of bound
// windows. Neither asks anything of the Wine server, as a window property would on every
// message. Every message reaches HandleMessage, and no exception ever leaves a window
// procedure: it is shown in an error box and the program goes on. Containers hand the
// notifications their children send them (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) back to the
// child's object.
#pragma once

#include "Color.h"
#include "ColorBrush.h"
#include "Font.h"
#include "GdiHolders.h"
#include "Layout.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Form;

enum class Cursor { Default, Arrow, Hand, IBeam, Wait, Cross };

enum class MouseButton { Left, Right, Middle };

// The keys and mouse buttons held during a mouse event.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;

    bool operator==(const ShiftState&) const = default;
};

class Control {
public:
    // One handler may serve several controls; sender tells them apart.
    using ClickHandler = std::function<void(Control* sender)>;
    // x and y in the sender's client coordinates.
    using MouseDownHandler =
        std::function<void(Control* sender, MouseButton button, ShiftState shift, int x, int y)>;
    using MouseMoveHandler = std::function<void(Control* sender, ShiftState shift, int x, int y)>;

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // The object bound to a window of the toolkit, or null (any other window).
    static Control* FromHandle(HWND window);

    HWND Handle() const { return handle_; }
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }
    // The top-level form this control belongs to (itself for a form), or null.
    Form* OwningForm();

    // Bounds: a child's in its parent's client coordinates, a form's on the screen.
    Bounds GetBounds() const;
    int Left() const { return GetBounds().left; }
    int Top() const { return GetBounds().top; }
    int Width() const { return GetBounds().width; }
    int Height() const { return GetBounds().height; }
    int ClientWidth() const;
    int ClientHeight() const;
    // Moves the control as the program asks; its anchors then count from here.
    void SetBounds(int left, int top, int width, int height);
    void SetBounds(const Bounds& bounds) {
        SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    }

    bool Visible() const;
    virtual void SetVisible(bool visible);

    Align GetAlign() const { return align_; }
    void SetAlign(Align align);
    Anchors GetAnchors() const { return anchors_; }
    void SetAnchors(Anchors anchors);

    // A window of the toolkit's own classes answers from the text it was last given (all
    // its changes pass through its window procedure); a system control asks its window.
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    // The control's own font, else its parent's.
    const Font& GetFont() const;
    HFONT FontHandle() const;
    void SetFont(const Font& font);

    // The control's own colour, else its parent's.
    Color GetColor() const;
    void SetColor(Color color);

    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor cursor) { cursor_ = cursor; }

    // A number for the program's own use; the toolkit never reads it.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    ClickHandler OnClick;
    // Raises OnClick with this control as sender. The handler may destroy the control.
    void Click();

    // A button pressed over the control; while the left button is held, the control keeps
    // the mouse (its moves keep coming when the pointer leaves it).
    MouseDownHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;

    // Repaints the whole control soon.
    void Invalidate();

    // Window procedure of the toolkit's own window classes.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    explicit Control(Control* parent);

    // Creates this control's window: a child of the parent's, or a top-level window owned
    // by owner when the control has no parent. systemClass: a class of the system's, which
    // is then subclassed. Raises SystemError when the window cannot be made.
    void CreateHandle(const char* className, DWORD style, DWORD exStyle, const Bounds& bounds,
                      bool systemClass, HWND owner = nullptr);

    // Destroys the window early, for controls whose window needs members that die first.
    void DestroyHandle();

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

    // Fills rect (client coordinates) with what lies behind this control's content.
    virtual void PaintBackground(HDC dc, const RECT& rect);
    // Paints the parent's background under this control, for transparent drawing.
    void PaintParentBackground(HDC dc, const RECT& rect);
    // Reflected WM_CTLCOLOR*: colours of a system control; null for the default.
    virtual HBRUSH ControlColor(HDC dc);
    // Reflected WM_COMMAND and WM_NOTIFY from this control's window to its parent.
    virtual void Command(WORD notificationCode);
    virtual LRESULT Notify(const NMHDR& header);
    // After the client size changed and the children were laid out again.
    virtual void Resized() {}
    // How far inside the client area's edges aligned children are stacked.
    virtual int AlignInset() const { return 0; }

    // Lays the children out again by their alignment and anchors.
    void Realign();

private:
    friend void LayOutChildren(Control& parent);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // ownClass: a window of the toolkit's own classes, whose user data is the toolkit's.
    void Bind(HWND window, bool ownClass);
    void Unbind();
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // Moves the control for the layout, leaving its anchor rule as it is.
    void Place(const Bounds& bounds);
    void CaptureAnchorRule();
    void ApplyFont();
    bool SizeChangedSinceLayout();
    void MouseMessage(UINT message, WPARAM wParam, LPARAM lParam);

    Control* parent_;
    std::vector<Control*> children_;
    HWND handle_ = nullptr;
    // A system control's own window procedure, which this object's stands in front of.
    WNDPROC systemProcedure_ = nullptr;
    bool subclassed_ = false;
    // The text of a window of the toolkit's own classes, as last set.
    std::string caption_;
    Align align_ = Align::None;
    Anchors anchors_;
    AnchorRule anchorRule_;
    SIZE laidOutSize_{-1, -1};
    std::string hint_;
    std::optional<Font> ownFont_;
    GdiFont ownFontHandle_;
    std::optional<Color> ownColor_;
    ColorBrush colorBrush_;
    Cursor cursor_ = Cursor::Default;
    int tag_ = 0;
};

}  // namespace ui
