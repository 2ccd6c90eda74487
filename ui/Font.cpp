// Turns the toolkit's font description into a GDI font.
#include "Font.h"

#include <cstring>

namespace ui {

int PointsToPixels(int points) {
    WindowDc screen(nullptr);
    return MulDiv(points, GetDeviceCaps(screen.Get(), LOGPIXELSY), 72);
}

GdiFont CreateGdiFont(const Font& font) {
    LOGFONTA description{};
    description.lfHeight = -font.height;  // negative: character height, as the designs give it
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = font.charset;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    strncpy(description.lfFaceName, font.name.c_str(), LF_FACESIZE - 1);
    return GdiFont(CreateFontIndirectA(&description));
}

}  // namespace ui
