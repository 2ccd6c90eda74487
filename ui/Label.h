// A line (or lines) of text painted in the label's font and colour, on the label's colour
// or on whatever lies behind it (transparent), aligned horizontally and vertically within
// the label's fixed bounds.
#pragma once

#include "Control.h"

namespace ui {

enum class TextAlignment { Left, Right, Center };
enum class TextLayout { Top, Center, Bottom };

class Label : public Control {
public:
    explicit Label(Control* parent);

    void SetAlignment(TextAlignment alignment);
    void SetLayout(TextLayout layout);
    void SetTransparent(bool transparent);

    // Paints the label into dc, as WM_PAINT does.
    void Paint(HDC dc);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TextAlignment alignment_ = TextAlignment::Left;
    TextLayout layout_ = TextLayout::Top;
    bool transparent_ = false;
};

}  // namespace ui
