// A picture on the window: a bitmap loaded from the module's resources or drawn through
// the image's canvas, or an icon. Without a picture, the first use of the canvas makes a
// white one of the image's size. The image repaints from the picture as it changes, may size
// itself to the picture, may draw a bitmap transparently (the pixels of the colour of its
// bottom-left pixel show what lies behind) and raises OnClick on a mouse click.
#pragma once

#include "Canvas.h"
#include "Control.h"

#include <memory>

namespace ui {

class Image : public Control {
public:
    explicit Image(Control* parent);
    ~Image() override;

    // Loads a bitmap resource as the picture; false (picture unchanged) when it is missing.
    bool LoadBitmapResource(HINSTANCE module, int resourceId);
    // Makes a bitmap of the program's the picture (none clears it).
    void SetPicture(GdiBitmap picture);
    // Shows an icon as the picture, over what lies behind the image. The icon is the
    // caller's (a shared system icon, say): the image never destroys it.
    void SetIcon(HICON icon);
    HICON Icon() const { return icon_; }
    bool HasPicture() const { return canvas_ != nullptr || icon_ != nullptr; }
    // Discards the picture; the canvas's next use starts a new white one.
    void ClearPicture();

    void SetAutoSize(bool autoSize);
    void SetTransparent(bool transparent);

    Canvas& GetCanvas();

    // Paints the image into dc, as WM_PAINT does.
    void Paint(HDC dc, const RECT& area);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Adopt(std::unique_ptr<Canvas> canvas);
    void FitToPicture();
    SIZE PictureSize() const;

    std::unique_ptr<Canvas> canvas_;
    HICON icon_ = nullptr;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
};

}  // namespace ui
