// Images: the canvas made on first use, repainting from it, and pictures from resources.
#include "Form.h"
#include "Image.h"
#include "Panel.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(Image, FirstUseOfTheCanvasMakesAWhiteSurfaceOfTheImagesSize) {
    ui::Form form;
    ui::Image image(&form);
    image.SetBounds(0, 0, 30, 12);
    EXPECT_FALSE(image.HasPicture());
    ui::Canvas& canvas = image.GetCanvas();
    EXPECT_EQ(canvas.Width(), 30);
    EXPECT_EQ(canvas.Height(), 12);
    canvas.SetPixel(7, 3, ui::clRed);

    const auto painted = uitest::PaintedBy(image);
    EXPECT_EQ(painted->Pixel(7, 3), RGB(255, 0, 0));
    EXPECT_EQ(painted->Pixel(8, 3), RGB(255, 255, 255));

    // A discarded picture comes back white, at the image's new size.
    image.ClearPicture();
    image.SetBounds(0, 0, 40, 20);
    EXPECT_EQ(image.GetCanvas().Width(), 40);
    EXPECT_EQ(image.GetCanvas().Pixel(7, 3), RGB(255, 255, 255));
}

TEST(Image, WithoutAPictureShowsItsParentsBackground) {
    ui::Form form;
    ui::Panel panel(&form);
    panel.SetColor(ui::clSkyBlue);
    ui::Image image(&panel);
    image.SetBounds(5, 5, 20, 20);
    EXPECT_EQ(uitest::PaintedBy(image)->Pixel(10, 10), RGB(166, 202, 240));
}

TEST(Image, AutoSizeFitsTheImageToAPictureFromResources) {
    ui::Form form;
    ui::Image image(&form);
    image.SetBounds(10, 10, 100, 100);
    image.SetAutoSize(true);
    EXPECT_FALSE(image.LoadBitmapResource(GetModuleHandleA(nullptr), 4242));  // no such resource
    EXPECT_EQ(image.Width(), 100);

    // The system's own bitmaps stand in for a program's resource here.
    ASSERT_TRUE(image.LoadBitmapResource(nullptr, 32754 /* OBM_CLOSE */));
    EXPECT_EQ(image.GetBounds(),
              (ui::Bounds{10, 10, image.GetCanvas().Width(), image.GetCanvas().Height()}));
    EXPECT_GT(image.Width(), 0);
    EXPECT_NE(image.Width(), 100);
}

TEST(Image, ShowsAnIconOverWhatLiesBehindIt) {
    ui::Form form;
    ui::Panel panel(&form);
    panel.SetColor(ui::clSkyBlue);
    ui::Image image(&panel);
    image.SetBounds(8, 8, 10, 10);
    image.SetAutoSize(true);
    image.SetIcon(LoadIconA(nullptr, IDI_EXCLAMATION));
    EXPECT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Width(), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(image.Height(), GetSystemMetrics(SM_CYICON));
    const auto painted = uitest::PaintedBy(image);
    int sky = 0, other = 0;
    for (int y = 0; y < painted->Height(); ++y) {
        for (int x = 0; x < painted->Width(); ++x)
            (painted->Pixel(x, y) == RGB(166, 202, 240) ? sky : other)++;
    }
    EXPECT_GT(sky, 0);      // the icon's transparent corners
    EXPECT_GT(other, 100);  // the icon itself
}

TEST(Image, TransparentPictureShowsTheBackgroundWhereItHasItsCornerColour) {
    ui::Form form;
    ui::Panel panel(&form);
    panel.SetColor(ui::clSkyBlue);
    ui::Image image(&panel);
    image.SetBounds(0, 0, 4, 4);
    ui::Canvas& canvas = image.GetCanvas();  // white, like its bottom-left pixel
    canvas.SetPixel(1, 1, ui::clRed);
    EXPECT_EQ(uitest::PaintedBy(image)->Pixel(2, 2), RGB(255, 255, 255));
    image.SetTransparent(true);
    const auto painted = uitest::PaintedBy(image);
    EXPECT_EQ(painted->Pixel(2, 2), RGB(166, 202, 240));
    EXPECT_EQ(painted->Pixel(1, 1), RGB(255, 0, 0));
}

}  // namespace
