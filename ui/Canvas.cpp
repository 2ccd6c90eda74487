// Drawing on a memory bitmap through GDI.
#include "Canvas.h"

#include <algorithm>

namespace ui {
namespace {

int HatchStyle(BrushStyle style) {
    switch (style) {
        case BrushStyle::Horizontal:
            return HS_HORIZONTAL;
        case BrushStyle::Vertical:
            return HS_VERTICAL;
        case BrushStyle::FDiagonal:
            return HS_FDIAGONAL;
        case BrushStyle::BDiagonal:
            return HS_BDIAGONAL;
        case BrushStyle::Cross:
            return HS_CROSS;
        case BrushStyle::DiagCross:
            return HS_DIAGCROSS;
        case BrushStyle::Solid:
        case BrushStyle::Clear:
            break;
    }
    return -1;
}

GdiBitmap CreateWhiteSurface(int width, int height) {
    void* bits = nullptr;
    GdiBitmap bitmap = CreateTopDownBitmap(width, height, 32, &bits);
    if (bitmap) std::fill_n(static_cast<DWORD*>(bits), size_t(width) * size_t(height), 0x00FFFFFFu);
    return bitmap;
}

}  // namespace

GdiBitmap CreateTopDownBitmap(int width, int height, WORD bitCount, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return GdiBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

Canvas::Canvas(int width, int height) {
    if (width > 0 && height > 0) {
        bitmap_ = CreateWhiteSurface(width, height);
        if (bitmap_) {
            width_ = width;
            height_ = height;
        }
    }
    SelectDefaults();
}

Canvas::Canvas(GdiBitmap picture) : bitmap_(std::move(picture)) {
    BITMAP description{};
    if (bitmap_ && GetObjectA(bitmap_.Get(), sizeof description, &description)) {
        width_ = description.bmWidth;
        height_ = std::abs(description.bmHeight);
    }
    SelectDefaults();
}

Canvas::~Canvas() {
    // Put the DC's own objects back before ours are deleted.
    if (originalBitmap_) SelectObject(dc_.Get(), originalBitmap_);
    SelectObject(dc_.Get(), originalPen_);
    SelectObject(dc_.Get(), originalBrush_);
    SelectObject(dc_.Get(), originalFont_);
}

void Canvas::SelectDefaults() {
    HDC dc = dc_.Get();
    if (bitmap_) originalBitmap_ = SelectObject(dc, bitmap_.Get());
    originalPen_ = GetCurrentObject(dc, OBJ_PEN);
    originalBrush_ = GetCurrentObject(dc, OBJ_BRUSH);
    originalFont_ = GetCurrentObject(dc, OBJ_FONT);
    UpdatePen();
    UpdateBrush();
    SetFont(font_);
}

void Canvas::SetPenColor(Color color) {
    penColor_ = color;
    UpdatePen();
}

void Canvas::SetPenWidth(int width) {
    penWidth_ = std::max(1, width);
    UpdatePen();
}

void Canvas::UpdatePen() {
    GdiPen pen(CreatePen(PS_SOLID, penWidth_, penColor_.ToColorRef()));
    SelectObject(dc_.Get(), pen.Get());
    pen_ = std::move(pen);  // the previous pen is no longer selected: safe to delete
}

void Canvas::SetBrushColor(Color color) {
    brushColor_ = color;
    UpdateBrush();
}

void Canvas::SetBrushStyle(BrushStyle style) {
    brushStyle_ = style;
    UpdateBrush();
}

void Canvas::UpdateBrush() {
    HDC dc = dc_.Get();
    GdiBrush brush;
    if (brushStyle_ == BrushStyle::Solid) {
        brush.Reset(CreateSolidBrush(brushColor_.ToColorRef()));
    } else if (brushStyle_ != BrushStyle::Clear) {
        brush.Reset(CreateHatchBrush(HatchStyle(brushStyle_), brushColor_.ToColorRef()));
    }
    SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush.Get()) : GetStockObject(NULL_BRUSH));
    brush_ = std::move(brush);
    // Solid brushes also give text its background; hatches leave the gaps untouched.
    if (brushStyle_ == BrushStyle::Solid) {
        SetBkColor(dc, brushColor_.ToColorRef());
        SetBkMode(dc, OPAQUE);
    } else {
        SetBkMode(dc, TRANSPARENT);
    }
}

void Canvas::SetFont(const Font& font) {
    font_ = font;
    GdiFont handle = CreateGdiFont(font);
    SelectObject(dc_.Get(), handle.Get());
    fontHandle_ = std::move(handle);
    SetTextColor(dc_.Get(), font.color.ToColorRef());
}

COLORREF Canvas::Pixel(int x, int y) const { return GetPixel(dc_.Get(), x, y); }

void Canvas::SetPixel(int x, int y, Color color) {
    SetPixelV(dc_.Get(), x, y, color.ToColorRef());
    Changed({x, y, x + 1, y + 1});
}

POINT Canvas::PenPosition() const {
    POINT position;
    GetCurrentPositionEx(dc_.Get(), &position);
    return position;
}

void Canvas::MoveTo(int x, int y) { MoveToEx(dc_.Get(), x, y, nullptr); }

void Canvas::LineTo(int x, int y) {
    const POINT from = PenPosition();
    ::LineTo(dc_.Get(), x, y);
    RECT changed{std::min<int>(from.x, x), std::min<int>(from.y, y), std::max<int>(from.x, x) + 1,
                 std::max<int>(from.y, y) + 1};
    InflateRect(&changed, penWidth_, penWidth_);
    Changed(changed);
}

void Canvas::FillRect(const RECT& rect) {
    HBRUSH brush = static_cast<HBRUSH>(GetCurrentObject(dc_.Get(), OBJ_BRUSH));
    ::FillRect(dc_.Get(), &rect, brush);
    Changed(rect);
}

void Canvas::Draw(int x, int y, const Canvas& source) {
    BitBlt(dc_.Get(), x, y, source.Width(), source.Height(), source.Handle(), 0, 0, SRCCOPY);
    Changed({x, y, x + source.Width(), y + source.Height()});
}

void Canvas::CopyRect(const RECT& destination, const Canvas& source, const RECT& sourceRect) {
    SetStretchBltMode(dc_.Get(), COLORONCOLOR);
    StretchBlt(dc_.Get(), destination.left, destination.top, destination.right - destination.left,
               destination.bottom - destination.top, source.Handle(), sourceRect.left,
               sourceRect.top, sourceRect.right - sourceRect.left,
               sourceRect.bottom - sourceRect.top, SRCCOPY);
    Changed(destination);
}

void Canvas::DrawTextAt(int x, int y, const std::string& text) {
    TextOutA(dc_.Get(), x, y, text.c_str(), int(text.size()));
    const SIZE size = TextExtent(text);
    Changed({x, y, x + size.cx, y + size.cy});
}

SIZE Canvas::TextExtent(const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_.Get(), text.c_str(), int(text.size()), &size);
    return size;
}

void Canvas::Changed(RECT rect) {
    if (openBatches_ > 0) {
        UnionRect(&batchedChange_, &batchedChange_, &rect);  // an empty one adds nothing
        return;
    }
    if (OnChange) OnChange(rect);
}

Canvas::ChangeBatch::ChangeBatch(Canvas& canvas) : canvas_(canvas) { ++canvas_.openBatches_; }

Canvas::ChangeBatch::~ChangeBatch() {
    if (--canvas_.openBatches_ > 0) return;
    const RECT changed = canvas_.batchedChange_;
    canvas_.batchedChange_ = {};
    if (!IsRectEmpty(&changed) && canvas_.OnChange) canvas_.OnChange(changed);
}

}  // namespace ui
