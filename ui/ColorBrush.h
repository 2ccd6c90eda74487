// A solid brush for a control's colour, made once per colour: system colours use the
// system's own brushes (never deleted), other colours a brush owned here.
#pragma once

#include "Color.h"
#include "GdiHolders.h"

#include <optional>

namespace ui {

class ColorBrush {
public:
    HBRUSH For(Color color) {
        if (color_ != color || !handle_) {
            owned_.Reset();
            if (color.IsSystem()) {
                handle_ = GetSysColorBrush(color.SystemIndex());
            } else {
                owned_.Reset(CreateSolidBrush(color.ToColorRef()));
                handle_ = owned_.Get();
            }
            color_ = color;
        }
        return handle_;
    }

private:
    std::optional<Color> color_;
    GdiBrush owned_;
    HBRUSH handle_ = nullptr;
};

}  // namespace ui
