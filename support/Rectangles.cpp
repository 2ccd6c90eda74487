// Rectangle arithmetic for window placement.
#include "Rectangles.h"

#include <algorithm>

int RectWidth(const Rect& rect) { return rect.right - rect.left; }

int RectHeight(const Rect& rect) { return rect.bottom - rect.top; }

Extent RectSize(const Rect& rect) { return {RectWidth(rect), RectHeight(rect)}; }

Rect IntersectRects(const Rect& a, const Rect& b) {
    const Rect shared{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    if (shared.right <= shared.left || shared.bottom <= shared.top) return {};
    return shared;
}

bool PointInRect(int x, int y, const Rect& rect) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
