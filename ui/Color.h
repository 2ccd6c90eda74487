// Colours as the toolkit's controls take them: a plain RGB value or one of the system's
// colours (button face, window text...), resolved at drawing time so that a change of the
// user's colour scheme shows at the next repaint.
#pragma once

#include <windows.h>

#include <cstdint>

namespace ui {

class Color {
public:
    constexpr Color(BYTE red, BYTE green, BYTE blue) : value_(RGB(red, green, blue)) {}
    static constexpr Color System(int index) { return Color(systemFlag | std::uint32_t(index)); }
    static constexpr Color FromColorRef(COLORREF value) { return Color(value & 0xFFFFFF); }

    bool IsSystem() const { return (value_ & systemFlag) != 0; }
    int SystemIndex() const { return int(value_ & 0xFF); }
    COLORREF ToColorRef() const {
        return IsSystem() ? GetSysColor(SystemIndex()) : COLORREF(value_);
    }

    constexpr bool operator==(const Color&) const = default;

private:
    static constexpr std::uint32_t systemFlag = 0xFF000000;
    constexpr explicit Color(std::uint32_t value) : value_(value) {}
    std::uint32_t value_;
};

inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clWhite{255, 255, 255};
inline constexpr Color clSilver{192, 192, 192};
inline constexpr Color clGray{128, 128, 128};
inline constexpr Color clRed{255, 0, 0};
inline constexpr Color clBlue{0, 0, 255};
inline constexpr Color clMaroon{128, 0, 0};
inline constexpr Color clSkyBlue{166, 202, 240};
inline constexpr Color clBtnFace = Color::System(COLOR_BTNFACE);
inline constexpr Color clWindow = Color::System(COLOR_WINDOW);
inline constexpr Color clWindowText = Color::System(COLOR_WINDOWTEXT);
inline constexpr Color clBtnText = Color::System(COLOR_BTNTEXT);

}  // namespace ui
