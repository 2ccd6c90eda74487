// A drawing surface backed by a memory bitmap: pen, brush (solid, clear or hatched),
// font, pixels, lines, filling, block copies and text, in the class library's manner.
// Lines leave out their end point, as GDI draws them; hatched brushes draw only their
// hatch lines, leaving the pixels between them as they were; text is drawn on the brush
// colour when the brush is solid, and transparently otherwise.
#pragma once

#include "Color.h"
#include "Font.h"
#include "GdiHolders.h"

#include <windows.h>

#include <functional>
#include <string>

namespace ui {

enum class BrushStyle {
    Solid,
    Clear,
    Horizontal,
    Vertical,
    FDiagonal,
    BDiagonal,
    Cross,
    DiagCross
};

// A bitmap of top-down rows of bitCount-bit pixels (24 or 32), each row padded to four bytes,
// which the caller may write directly from *bits. Null when it cannot be made.
GdiBitmap CreateTopDownBitmap(int width, int height, WORD bitCount, void** bits);

class Canvas {
public:
    // A white surface of 32-bit pixels (none when a side is 0).
    Canvas(int width, int height);
    // A surface over a picture, which the canvas then owns.
    explicit Canvas(GdiBitmap picture);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    HDC Handle() const { return dc_.Get(); }

    // Called after every drawing operation with the rectangle it may have changed (once for
    // a whole batch, below).
    std::function<void(const RECT& changed)> OnChange;

    // While one lives, the canvas gathers its changes and reports their union once, when
    // the outermost batch ends: drawing a few pixels then asks for one repaint, not one each.
    class ChangeBatch {
    public:
        explicit ChangeBatch(Canvas& canvas);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        Canvas& canvas_;
    };

    void SetPenColor(Color color);
    void SetPenWidth(int width);
    void SetBrushColor(Color color);
    void SetBrushStyle(BrushStyle style);
    void SetFont(const Font& font);
    const Font& GetFont() const { return font_; }

    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    POINT PenPosition() const;
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FillRect(const RECT& rect);
    // Copies the whole of source with its top-left corner at x, y.
    void Draw(int x, int y, const Canvas& source);
    // Copies sourceRect of source onto destination, stretching if the sizes differ.
    void CopyRect(const RECT& destination, const Canvas& source, const RECT& sourceRect);
    void DrawTextAt(int x, int y, const std::string& text);
    SIZE TextExtent(const std::string& text) const;
    int TextWidth(const std::string& text) const { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) const { return TextExtent(text).cy; }

private:
    void SelectDefaults();
    void UpdatePen();
    void UpdateBrush();
    void Changed(RECT rect);

    MemoryDc dc_;
    GdiBitmap bitmap_;
    GdiPen pen_;
    GdiBrush brush_;
    GdiFont fontHandle_;
    HGDIOBJ originalBitmap_ = nullptr;
    HGDIOBJ originalPen_ = nullptr;
    HGDIOBJ originalBrush_ = nullptr;
    HGDIOBJ originalFont_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int openBatches_ = 0;
    RECT batchedChange_{};
    Color penColor_ = clBlack;
    int penWidth_ = 1;
    Color brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    Font font_;
};

}  // namespace ui
