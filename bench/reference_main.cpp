// kadrel_reference: the visible work of a frame report done the most direct way Win32 offers,
// so that the benchmarks can set Kadrel's cost beside the least any program pays for the same
// drawing under the same Wine. No toolkit: one window procedure per kind of window.
//
// A 450 x 210 window, its chart viewport where Kadrel has it, and in the viewport a child
// window twice the viewport wide showing a DIB section. Each step (a posted WM_APP, sent by
// the benchmark at the rate it measures) moves that child one pixel to the left with
// SetWindowPos, writes six pixels straight into the DIB section's memory and invalidates
// them, and changes the digits of a static control when the step says so (wParam 1: the
// benchmark does it when Kadrel's digits changed, so that both show as many changes). When
// the visible part reaches the surface's end, the right half is copied to the left and the
// child starts over, as Kadrel's chart does.
#include "GdiHolders.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char mainClass[] = "KadrelReference";
constexpr char surfaceClass[] = "KadrelReferenceSurface";
constexpr char viewportClass[] = "KadrelReferenceViewport";

// Kadrel's design: outer size, and its chart viewport in the client area.
constexpr int windowWidth = 450;
constexpr int windowHeight = 210;
constexpr RECT viewport{17, 0, 17 + 408, 125};
constexpr int viewportWidth = viewport.right - viewport.left;
constexpr int viewportHeight = viewport.bottom - viewport.top;
constexpr int surfaceWidth = 2 * viewportWidth;
constexpr int columnFromRight = 5;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t blue = 0x0000FF;  // 0xRRGGBB, as a 32-bit DIB holds it
constexpr std::uint32_t red = 0xFF0000;

// The chart's picture: a top-down 32-bit DIB section selected into a memory DC for the
// program's whole life.
class Surface {
public:
    Surface() {
        for (int i = 0; pixels() && i < surfaceWidth * viewportHeight; ++i)
            pixels()[i] = white;
    }

    bool Made() const { return pixels() != nullptr && dc_.Get() != nullptr; }
    HDC Dc() const { return dc_.Get(); }

    void Set(int x, int y, std::uint32_t color) {
        if (x >= 0 && x < surfaceWidth && y >= 0 && y < viewportHeight)
            pixels()[y * surfaceWidth + x] = color;
    }

    // The right half moved to the left one, the right half white again.
    void ShiftHalf() {
        for (int y = 0; y < viewportHeight; ++y) {
            std::uint32_t* row = pixels() + y * surfaceWidth;
            std::memcpy(row, row + viewportWidth, viewportWidth * sizeof *row);
            for (int x = viewportWidth; x < surfaceWidth; ++x)
                row[x] = white;
        }
    }

private:
    static HBITMAP MakeTopDownDib(void** bits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = surfaceWidth;
        info.bmiHeader.biHeight = -viewportHeight;  // top-down: row 0 first in memory
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    }
    std::uint32_t* pixels() const { return static_cast<std::uint32_t*>(bits_); }

    void* bits_ = nullptr;
    ui::GdiBitmap bitmap_{MakeTopDownDib(&bits_)};
    ui::MemoryDc dc_;
    ui::DcSelection selected_{dc_.Get(), bitmap_.Get()};
};

Surface* surface = nullptr;
HWND surfaceWindow = nullptr;
HWND digitsWindow = nullptr;
int surfaceLeft = 0;
std::uint64_t steps = 0;

void Step(bool newDigits) {
    ++steps;
    // GDI never draws into the DIB section, only reads it: no GdiFlush is needed before
    // writing its memory.
    if (surfaceLeft <= -viewportWidth) {
        surface->ShiftHalf();
        surfaceLeft = 0;
        InvalidateRect(surfaceWindow, nullptr, FALSE);
    }
    --surfaceLeft;
    SetWindowPos(surfaceWindow, nullptr, surfaceLeft, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int x = viewportWidth - surfaceLeft - columnFromRight;
    const int row = 40 + static_cast<int>(steps % 7);
    for (int dx = 0; dx < 2; ++dx) {
        surface->Set(x + dx, row, blue);
        surface->Set(x + dx, row + 1, blue);
        surface->Set(x + dx, row + 8, red);
    }
    const RECT changed{x, row, x + 2, row + 9};
    InvalidateRect(surfaceWindow, &changed, FALSE);
    if (newDigits) {
        static int shown = 60;
        shown = shown == 60 ? 61 : 60;
        SetWindowTextA(digitsWindow, std::to_string(shown).c_str());
    }
}

LRESULT CALLBACK SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            ui::PaintDc dc(window);
            const RECT& area = dc.Area();
            BitBlt(dc.Get(), area.left, area.top, area.right - area.left, area.bottom - area.top,
                   surface->Dc(), area.left, area.top, SRCCOPY);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the picture covers the whole window
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_APP:
            Step(wParam != 0);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Register(const char* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

}  // namespace

// kadrel_reference [LEFT TOP]: the window's position on the screen; centred without one, as
// Kadrel is on its first run.
int main(int argc, char** argv) {
    Surface chart;
    if (!chart.Made()) return 1;
    surface = &chart;
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const auto face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Register(mainClass, MainProc, face);
    Register(viewportClass, DefWindowProcA, face);
    Register(surfaceClass, SurfaceProc, nullptr);

    int left = (GetSystemMetrics(SM_CXSCREEN) - windowWidth) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - windowHeight) / 2;
    if (argc == 3) {
        left = std::atoi(argv[1]);
        top = std::atoi(argv[2]);
    }
    HWND main = CreateWindowExA(WS_EX_TOPMOST, mainClass, "Kadrel reference",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top, windowWidth,
                                windowHeight, nullptr, nullptr, module, nullptr);
    HWND chartViewport = CreateWindowExA(
        0, viewportClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
        viewport.left, viewport.top, viewportWidth, viewportHeight, main, nullptr, module, nullptr);
    surfaceWindow = CreateWindowExA(0, surfaceClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                    0, 0, surfaceWidth, viewportHeight, chartViewport, nullptr,
                                    module, nullptr);
    digitsWindow = CreateWindowExA(0, "STATIC", "60", WS_CHILD | WS_VISIBLE | SS_CENTER, 377, 130,
                                   65, 25, main, nullptr, module, nullptr);
    if (!main || !chartViewport || !surfaceWindow || !digitsWindow) return 1;
    ShowWindow(main, SW_SHOW);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
