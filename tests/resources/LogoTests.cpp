// Kadrel.exe's own picture besides its icon: the maker's logo on the control strip, read
// from the built program file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ResourceReading.h"
#include "TestArgs.h"
#include "meter/resource.h"

namespace {

// The logo is stored as a 113 x 20 bitmap with a 256-colour table and loads as such.
TEST(KadrelProgramFile, LogoIs113By20In256Colours) {
    const DataFileModule program(g_programFile);
    ASSERT_NE(program.get(), nullptr) << "cannot open " << g_programFile;
    const std::string stored =
        ResourceBytes(program.get(), RT_BITMAP, MAKEINTRESOURCEA(IDB_VORN_LOGO));
    ASSERT_GE(stored.size(), sizeof(BITMAPINFOHEADER)) << "no bitmap " << IDB_VORN_LOGO;
    BITMAPINFOHEADER header;
    memcpy(&header, stored.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 113);
    EXPECT_EQ(header.biHeight, 20);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_TRUE(header.biClrUsed == 0 || header.biClrUsed == 256) << header.biClrUsed;
    const size_t rowBytes = (113 + 3) / 4 * 4;
    EXPECT_EQ(stored.size(), header.biSize + 256 * sizeof(RGBQUAD) + rowBytes * 20);

    BitmapHolder logo(static_cast<HBITMAP>(LoadImageA(
        program.get(), MAKEINTRESOURCEA(IDB_VORN_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_TRUE(logo);
    DIBSECTION dib = {};
    ASSERT_EQ(GetObjectA(logo.get(), sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_EQ(dib.dsBm.bmWidth, 113);
    EXPECT_EQ(dib.dsBm.bmHeight, 20);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 8);
}

}  // namespace
