// An hourglass drawn pixel by pixel: wooden caps and posts, a glass in two bulbs, sand
// running from the upper bulb into a heap in the lower one.
#include "WaitArt.h"

#include "Canvas.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int size = 32;

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb background{255, 0, 255};
constexpr Rgb woodLight{176, 122, 66};
constexpr Rgb wood{122, 78, 36};
constexpr Rgb woodDark{84, 52, 22};
constexpr Rgb glassEdge{120, 150, 185};
constexpr Rgb glass{228, 240, 252};
constexpr Rgb sand{232, 178, 52};
constexpr Rgb sandDark{196, 138, 30};

// Half the inner width of the glass at row y: wide at the caps, narrow at the waist.
double GlassHalfWidth(int y) { return 1.0 + 7.5 * std::fabs(y + 0.5 - 16.0) / 10.5; }

Rgb PixelAt(int x, int y) {
    const double dx = std::fabs(x + 0.5 - 16.0);
    if (y >= 2 && y <= 4) return y == 2 ? woodLight : (y == 4 ? woodDark : wood);      // top cap
    if (y >= 27 && y <= 29) return y == 27 ? woodLight : (y == 29 ? woodDark : wood);  // base
    if (y < 5 || y > 26) return background;
    if (x == 6 || x == 25) return x == 6 ? woodLight : woodDark;  // posts
    if (x < 6 || x > 25) return background;
    const double half = GlassHalfWidth(y);
    if (dx > half + 1.0) return background;
    if (dx > half) return glassEdge;
    // Sand: what is left in the upper bulb, the thread at the waist, the heap below.
    if (y >= 11 && y <= 15) return y == 11 ? sandDark : sand;
    if (y >= 16 && y <= 21 && dx < 1.0) return sand;
    if (y >= 22 && dx < 2.0 + (y - 22) * 1.6) return y == 22 ? sandDark : sand;
    return glass;
}

}  // namespace

ui::GdiBitmap MakeWaitArt() {
    void* bits = nullptr;
    ui::GdiBitmap picture = ui::CreateTopDownBitmap(size, size, 24, &bits);
    if (!picture) return picture;
    const int stride = (size * 3 + 3) / 4 * 4;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<uint8_t*>(bits) + y * stride;
        for (int x = 0; x < size; ++x) {
            const Rgb color = PixelAt(x, y);
            row[3 * x] = color.b;
            row[3 * x + 1] = color.g;
            row[3 * x + 2] = color.r;
        }
    }
    GdiFlush();
    return picture;
}
