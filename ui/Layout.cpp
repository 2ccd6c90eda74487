// Alignment stacking and anchoring of child controls.
#include "Layout.h"

#include "Control.h"

#include <algorithm>

namespace ui {
namespace {

// One axis of AnchoredBounds: position and extent along it.
void AnchorAxis(int& position, int& extent, bool nearAnchored, bool farAnchored, int oldParent,
                int newParent) {
    const int growth = newParent - oldParent;
    if (nearAnchored && farAnchored) {
        extent = std::max(0, extent + growth);
    } else if (farAnchored) {
        position += growth;
    } else if (!nearAnchored && oldParent > 0) {
        // Neither edge: the centre keeps its proportion of the parent's size.
        const int centre = position + extent / 2;
        position = MulDiv(centre, newParent, oldParent) - extent / 2;
    }
}

}  // namespace

Bounds AnchoredBounds(const AnchorRule& rule, Anchors anchors, int parentWidth, int parentHeight) {
    Bounds result = rule.bounds;
    AnchorAxis(result.left, result.width, anchors.Has(Anchors::Left), anchors.Has(Anchors::Right),
               rule.parentWidth, parentWidth);
    AnchorAxis(result.top, result.height, anchors.Has(Anchors::Top), anchors.Has(Anchors::Bottom),
               rule.parentHeight, parentHeight);
    return result;
}

void LayOutChildren(Control& parent) {
    RECT area{0, 0, parent.ClientWidth(), parent.ClientHeight()};
    const int inset = parent.AlignInset();
    InflateRect(&area, -inset, -inset);
    auto placeAll = [&](Align align, auto boundsFor) {
        for (Control* child : parent.children_) {
            if (child->align_ == align && child->Handle() && child->Visible())
                child->Place(boundsFor(*child));
        }
    };
    const auto areaWidth = [&] { return std::max(0, int(area.right - area.left)); };
    const auto areaHeight = [&] { return std::max(0, int(area.bottom - area.top)); };

    placeAll(Align::Top, [&](Control& child) {
        Bounds b{area.left, area.top, areaWidth(), child.Height()};
        area.top += b.height;
        return b;
    });
    placeAll(Align::Bottom, [&](Control& child) {
        Bounds b{area.left, area.bottom - child.Height(), areaWidth(), child.Height()};
        area.bottom -= b.height;
        return b;
    });
    placeAll(Align::Left, [&](Control& child) {
        Bounds b{area.left, area.top, child.Width(), areaHeight()};
        area.left += b.width;
        return b;
    });
    placeAll(Align::Right, [&](Control& child) {
        Bounds b{area.right - child.Width(), area.top, child.Width(), areaHeight()};
        area.right -= b.width;
        return b;
    });
    placeAll(Align::Client, [&](Control&) {
        return Bounds{area.left, area.top, areaWidth(), areaHeight()};
    });

    const int width = parent.ClientWidth();
    const int height = parent.ClientHeight();
    for (Control* child : parent.children_) {
        if (child->align_ != Align::None || !child->Handle() || child->anchors_ == Anchors())
            continue;
        child->Place(AnchoredBounds(child->anchorRule_, child->anchors_, width, height));
    }
}

}  // namespace ui
