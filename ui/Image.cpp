// Images: a picture or a drawing surface shown in a child window.
#include "Image.h"

#include "WindowClass.h"

#include <windowsx.h>

namespace ui {

Image::Image(Control* parent) : Control(parent) {
    static const char* const className = RegisterToolkitClass("UiImage");
    CreateHandle(className, WS_VISIBLE, 0, {0, 0, 105, 105}, false);
}

// The window goes before the picture it paints from.
Image::~Image() { DestroyHandle(); }

bool Image::LoadBitmapResource(HINSTANCE module, int resourceId) {
    GdiBitmap picture(static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!picture) return false;
    SetPicture(std::move(picture));
    return true;
}

void Image::SetPicture(GdiBitmap picture) {
    if (!picture) {
        ClearPicture();
        return;
    }
    Adopt(std::make_unique<Canvas>(std::move(picture)));
}

void Image::ClearPicture() {
    canvas_.reset();
    icon_ = nullptr;
    Invalidate();
}

void Image::SetIcon(HICON icon) {
    canvas_.reset();
    icon_ = icon;
    FitToPicture();
    Invalidate();
}

void Image::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void Image::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToPicture();
}

Canvas& Image::GetCanvas() {
    if (!canvas_) Adopt(std::make_unique<Canvas>(Width(), Height()));
    return *canvas_;
}

void Image::Adopt(std::unique_ptr<Canvas> canvas) {
    icon_ = nullptr;
    canvas_ = std::move(canvas);
    canvas_->OnChange = [this](const RECT& changed) {
        if (Handle()) InvalidateRect(Handle(), &changed, FALSE);
    };
    FitToPicture();
    Invalidate();
}

SIZE Image::PictureSize() const {
    if (canvas_) return {canvas_->Width(), canvas_->Height()};
    if (icon_) {
        ICONINFO info{};
        if (!GetIconInfo(icon_, &info)) return {0, 0};
        // GetIconInfo hands out copies of the icon's bitmaps.
        GdiBitmap mask(info.hbmMask), color(info.hbmColor);
        BITMAP description{};
        GetObjectA(mask.Get(), sizeof description, &description);
        // Without colour bitmap, the mask holds the AND and XOR halves one above the other.
        return {description.bmWidth, color ? description.bmHeight : description.bmHeight / 2};
    }
    return {0, 0};
}

void Image::FitToPicture() {
    const SIZE picture = PictureSize();
    if (autoSize_ && picture.cx > 0) SetBounds(Left(), Top(), picture.cx, picture.cy);
}

void Image::Paint(HDC dc, const RECT& area) {
    RECT client;
    GetClientRect(Handle(), &client);
    if (icon_) {
        PaintParentBackground(dc, client);
        DrawIconEx(dc, 0, 0, icon_, 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const int pictureWidth = canvas_ ? canvas_->Width() : 0;
    const int pictureHeight = canvas_ ? canvas_->Height() : 0;
    if (transparent_ && pictureWidth > 0) {
        PaintParentBackground(dc, client);
        const COLORREF clear = GetPixel(canvas_->Handle(), 0, pictureHeight - 1);
        TransparentBlt(dc, 0, 0, pictureWidth, pictureHeight, canvas_->Handle(), 0, 0, pictureWidth,
                       pictureHeight, clear);
        return;
    }
    // What the picture does not cover shows the parent's background.
    if (pictureWidth < client.right || pictureHeight < client.bottom) {
        DcStateSaver saved(dc);
        ExcludeClipRect(dc, 0, 0, pictureWidth, pictureHeight);
        PaintParentBackground(dc, client);
    }
    if (pictureWidth > 0) {
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
               canvas_->Handle(), area.left, area.top, SRCCOPY);
    }
}

LRESULT Image::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PaintDc dc(Handle());
            Paint(dc.Get(), dc.Area());
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client;
            GetClientRect(Handle(), &client);
            Paint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // Paint covers the whole image
        case WM_LBUTTONDOWN:
            pressed_ = true;
            break;  // the control takes the mouse and raises OnMouseDown
        case WM_LBUTTONUP: {
            // A click: pressed and released over the image.
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (GetCapture() == Handle()) ReleaseCapture();
            RECT client;
            GetClientRect(Handle(), &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (wasPressed && PtInRect(&client, point)) Click();
            return 0;
        }
        case WM_CAPTURECHANGED:
            pressed_ = false;
            break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

}  // namespace ui
