// A line (or lines) of text painted in the label's font and colour, on the label's colour
// or on whatever lies behind it (transparent), aligned horizontally and vertically within
// the label's bounds. With word wrap, lines break between words at the label's width.
// With automatic size, each change of text, font or wrapping fits the label to its text:
// a wrapping label keeps its width and takes the height of its lines, any other one takes
// the width and height of its text.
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
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

    // Paints the label into dc, as WM_PAINT does.
    void Paint(HDC dc);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT TextFormat() const;
    void FitToText();

    TextAlignment alignment_ = TextAlignment::Left;
    TextLayout layout_ = TextLayout::Top;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool autoSize_ = false;
};

}  // namespace ui
