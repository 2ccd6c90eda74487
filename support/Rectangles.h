// Rectangles of screen pixels as window placement works with them: the left and top edges
// belong to the rectangle, the right and bottom ones do not.
#pragma once

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect&) const = default;
};

struct Extent {
    int width = 0;
    int height = 0;

    bool operator==(const Extent&) const = default;
};

int RectWidth(const Rect& rect);
int RectHeight(const Rect& rect);
Extent RectSize(const Rect& rect);
// The part two rectangles share; all zeros when they share no pixel.
Rect IntersectRects(const Rect& a, const Rect& b);
bool PointInRect(int x, int y, const Rect& rect);
