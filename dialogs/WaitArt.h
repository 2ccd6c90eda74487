// The wait banner's picture: an hourglass, 32 x 32 pixels of 24-bit colour, drawn in code.
// Its background is magenta, the colour of the bottom-left pixel, which the banner's image
// draws transparently.
#pragma once

#include "GdiHolders.h"

inline constexpr COLORREF waitArtBackground = RGB(255, 0, 255);

ui::GdiBitmap MakeWaitArt();
