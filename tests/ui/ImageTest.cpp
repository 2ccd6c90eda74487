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

}  // namespace
