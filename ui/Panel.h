// A container: a rectangle of its colour that holds and lays out controls, framed by up to
// two bevels (an outer and an inner one, each raised or lowered, of the same width). A
// panel has no bevel until it is given one; aligned children fill the area inside them.
#pragma once

#include "Control.h"

namespace ui {

enum class Bevel { None, Lowered, Raised };

class Panel : public Control {
public:
    explicit Panel(Control* parent);

    void SetBevelOuter(Bevel bevel);
    void SetBevelInner(Bevel bevel);
    void SetBevelWidth(int width);
    // The width of the frame the bevels draw inside the panel's edges.
    int FrameWidth() const;

protected:
    void PaintBackground(HDC dc, const RECT& rect) override;
    int AlignInset() const override { return FrameWidth(); }

private:
    void Reframe();

    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
    int bevelWidth_ = 1;
};

}  // namespace ui
