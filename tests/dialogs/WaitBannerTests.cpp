// The wait banner: its design, its placement read at creation and written when dragged and
// when closed, its dragging by every part but the button, and the stop request.
#include "TestRegistry.h"
#include "TestWindows.h"
#include "VWait.h"
#include "win/Settings.h"
#include "win/Startup.h"

#include <gtest/gtest.h>

namespace {

std::string StoredPlacementText() {
    const RawValue raw = ReadRawValue(HKEY_CURRENT_USER, SettingsKeyPath(AppName()), "fWait");
    return raw.exists ? raw.bytes.substr(0, raw.bytes.size() - 1) : "<none>";
}

void ForgetPlacement() { DeleteRawValue(HKEY_CURRENT_USER, SettingsKeyPath(AppName()), "fWait"); }

// A banner made as the program entry makes it: constructed, then its creation event.
struct Banner {
    explicit Banner(const char* stored = nullptr) {
        ForgetPlacement();
        if (stored) SaveSetting("fWait", Value::Text(stored));
        wait.DoCreate();
    }
    TfWait wait;
};

// A left-button drag on part: pressed at x, y, then moved by dx, dy in two steps.
void Drag(ui::Control& part, int x, int y, int dx, int dy) {
    SendMessageA(part.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    // The part moves with the banner: a move is reported relative to where it is now.
    SendMessageA(part.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx / 2, y + dy / 2));
    SendMessageA(part.Handle(), WM_MOUSEMOVE, MK_LBUTTON,
                 MAKELPARAM(x + dx - dx / 2, y + dy - dy / 2));
    SendMessageA(part.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x + dx - dx / 2, y + dy - dy / 2));
}

TEST(WaitBanner, IsABorderlessTopmostBannerOfItsDesign) {
    Banner banner;
    TfWait& w = banner.wait;
    EXPECT_EQ(w.Name(), "fWait");
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(w.AlwaysOnTop());
    EXPECT_FALSE(GetWindowLongPtrA(w.Handle(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(w.ClientWidth(), 520);
    EXPECT_EQ(w.ClientHeight(), 77);
    EXPECT_EQ(w.Panneau.GetBounds(), (ui::Bounds{0, 0, 520, 77}));
    EXPECT_EQ(w.Panneau.FrameWidth(), 4);
    EXPECT_EQ(w.Icone.GetBounds(), (ui::Bounds{8, 8, 32, 32}));
    EXPECT_EQ(w.Titre.GetBounds(), (ui::Bounds{48, 8, 456, 41}));
    EXPECT_EQ(w.Texte.GetBounds(), (ui::Bounds{48, 50, 457, 13}));
    EXPECT_EQ(w.BoutonStop.GetBounds(), (ui::Bounds{8, 44, 33, 25}));
    EXPECT_EQ(w.BoutonStop.Caption(), "Stop");
    EXPECT_EQ(w.BoutonStop.Tag(), 0);
    EXPECT_EQ(w.Titre.Caption(), "");
    EXPECT_EQ(w.Texte.Caption(), "");
    EXPECT_TRUE(w.Titre.WordWrap());

    // The hourglass: drawn, with the panel's sky blue where its magenta background is.
    const auto painted = uitest::PaintedBy(w.Icone);
    EXPECT_EQ(painted->Pixel(0, 31), RGB(166, 202, 240));
    EXPECT_EQ(painted->Pixel(0, 0), RGB(166, 202, 240));
    int drawn = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_NE(painted->Pixel(x, y), RGB(255, 0, 255));
            drawn += painted->Pixel(x, y) != RGB(166, 202, 240);
        }
    }
    EXPECT_GT(drawn, 300);
}

TEST(WaitBanner, ReadsItsPlacementWhenCreatedCentredWithoutOne) {
    {
        Banner banner("100\t200\t520\t77\t0");
        EXPECT_EQ(banner.wait.GetBounds(), (ui::Bounds{100, 200, 520, 77}));
    }
    Banner unplaced;
    EXPECT_EQ(unplaced.wait.GetBounds(), (ui::Bounds{(1280 - 520) / 2, (1024 - 77) / 2, 520, 77}));
    // Reading never writes.
    EXPECT_EQ(StoredPlacementText(), "<none>");
}

TEST(WaitBanner, ADragByAnyPartButTheButtonMovesItAndStoresEachStep) {
    Banner banner("100\t200\t520\t77\t0");
    TfWait& w = banner.wait;
    w.ShowNoActivate();
    int left = 100, top = 200;
    ui::Control* const parts[] = {&w.Titre, &w.Icone, &w.Panneau, &w.Texte};
    for (ui::Control* part : parts) {
        Drag(*part, 5, 6, 30, -20);
        left += 30;
        top -= 20;
        EXPECT_EQ(w.GetBounds(), (ui::Bounds{left, top, 520, 77}));
        EXPECT_EQ(StoredPlacementText(),
                  std::to_string(left) + "\t" + std::to_string(top) + "\t520\t77\t0");
    }

    // A move with only the right button held does nothing; nor does a press on the button.
    ForgetPlacement();
    SendMessageA(w.Titre.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageA(w.Titre.Handle(), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(50, 50));
    Drag(w.BoutonStop, 5, 5, 40, 40);
    EXPECT_EQ(w.GetBounds(), (ui::Bounds{left, top, 520, 77}));
    EXPECT_EQ(StoredPlacementText(), "<none>");
}

TEST(WaitBanner, StopHidesTheButtonSetsItsTagAndEscapeNoLongerPressesIt) {
    Banner banner;
    TfWait& w = banner.wait;
    w.Show();
    SetActiveWindow(w.Handle());
    int stops = 0;
    w.BoutonStop.OnClick = [&](ui::Control* sender) {
        ++stops;
        w.Stop(sender);
    };
    // Escape presses the Stop button while it is the cancel button.
    SetFocus(w.Handle());
    uitest::PostKey(VK_ESCAPE);
    uitest::PumpUntil([&] { return stops == 1; }, 5000);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(w.BoutonStop.Visible());
    EXPECT_EQ(w.BoutonStop.Tag(), 1);
    EXPECT_FALSE(w.BoutonStop.IsCancel());

    w.BoutonStop.SetVisible(true);  // shown again by a user of the banner, tag left at 1
    uitest::PostKey(VK_ESCAPE);
    uitest::PumpPending();
    Sleep(50);
    uitest::PumpPending();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(w.BoutonStop.Tag(), 1);
}

TEST(WaitBanner, ClosingStoresItsPlacement) {
    Banner banner("300\t400\t520\t77\t0");
    banner.wait.Show();
    SendMessageA(banner.wait.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(banner.wait.Visible());
    EXPECT_EQ(StoredPlacementText(), "300\t400\t520\t77\t0");
}

}  // namespace
