// Geometry and automatic layout of child controls, in the class library's manner:
// - alignment: top, bottom, left and right controls are stacked along their parent's edges
//   in creation order (top and bottom first, taking the full width), and client controls
//   fill what is left;
// - anchors: an unaligned control keeps its distance to each anchored edge; on an axis with
//   neither edge anchored it keeps its centre at the same proportion of the parent's size.
#pragma once

namespace ui {

class Control;

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Bounds&) const = default;
};

enum class Align { None, Top, Bottom, Left, Right, Client };

class Anchors {
public:
    enum Side : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    constexpr Anchors(unsigned sides = Left | Top) : sides_(sides) {}
    constexpr bool Has(Side side) const { return (sides_ & side) != 0; }
    constexpr bool operator==(const Anchors&) const = default;

private:
    unsigned sides_;
};

// Where a control stood, and how large its parent's client area was, when it was last
// placed by the program: anchored moves are always computed from this, so repeated
// resizes never drift.
struct AnchorRule {
    Bounds bounds;
    int parentWidth = 0;
    int parentHeight = 0;
};

// The bounds an anchored control takes when its parent's client area becomes
// parentWidth x parentHeight.
Bounds AnchoredBounds(const AnchorRule& rule, Anchors anchors, int parentWidth, int parentHeight);

// Places every child of parent by its alignment and anchors.
void LayOutChildren(Control& parent);

}  // namespace ui
