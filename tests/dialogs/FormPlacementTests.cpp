// Window placement memory on real forms, the real registry and the virtual display's
// monitor (1280 x 1024), and on made-up monitor layouts.
#include "FormPlacement.h"
#include "TestRegistry.h"
#include "win/Settings.h"
#include "win/Startup.h"

#include <gtest/gtest.h>

namespace {

// A form of 450 x 210 with a name of its own and no stored placement yet.
class PlacedForm : public ui::Form {
public:
    explicit PlacedForm(const std::string& name) {
        SetName(name);
        SetBounds(0, 0, 450, 210);
        DeleteRawValue(HKEY_CURRENT_USER, SettingsKeyPath(AppName()), name);
    }

    void Store(const std::string& text) { SaveSetting(Name(), Value::Text(text)); }
    std::string Stored() const {
        const RawValue raw = ReadRawValue(HKEY_CURRENT_USER, SettingsKeyPath(AppName()), Name());
        EXPECT_EQ(raw.type, DWORD(REG_SZ));
        return raw.bytes.empty() ? raw.bytes : raw.bytes.substr(0, raw.bytes.size() - 1);
    }
};

TEST(FormPlacement, AFormReopensWhereItWasStoredAndSavesTheSameText) {
    PlacedForm form("fEssai1");
    form.Store("203\t113\t450\t210\t0");
    form.SetBounds(0, 0, 300, 300);
    RestoreFormPlacement(form, WithSize);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{203, 113, 450, 210}));
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Normal);

    form.SetBounds(-20, 7, 460, 220);
    SaveFormPlacement(form, ui::WindowState::Normal);
    EXPECT_EQ(form.Stored(), "-20\t7\t460\t220\t0");
    SaveFormPlacement(form, ui::WindowState::Maximized);
    EXPECT_EQ(form.Stored(), "-20\t7\t460\t220\t1");
}

TEST(FormPlacement, AStoredFifthFieldOfOneReopensMaximized) {
    PlacedForm form("fEssai2");
    form.Store("203\t113\t450\t210\t1");
    RestoreFormPlacement(form, WithSize);
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    form.Show();
    EXPECT_TRUE(IsZoomed(form.Handle()));

    // Saving first makes it normal again: its normal bounds are stored.
    SaveFormPlacement(form, ui::WindowState::Normal);
    EXPECT_FALSE(IsZoomed(form.Handle()));
    EXPECT_EQ(form.Stored(), "203\t113\t450\t210\t0");
}

TEST(FormPlacement, SavingAMinimizedFormStoresItsNormalBounds) {
    PlacedForm form("fEssai3");
    form.SetBounds(203, 113, 450, 210);
    form.Show();
    form.SetWindowState(ui::WindowState::Minimized);
    ASSERT_TRUE(IsIconic(form.Handle()));
    SaveFormPlacement(form, ui::WindowState::Normal);
    EXPECT_FALSE(IsIconic(form.Handle()));
    EXPECT_EQ(form.Stored(), "203\t113\t450\t210\t0");
}

TEST(FormPlacement, NothingOrBlankStoredCentresTheForm) {
    for (const char* stored : {"", " \t "}) {
        PlacedForm form("fEssai4");
        if (*stored) form.Store(stored);
        RestoreFormPlacement(form, WithSize);
        EXPECT_EQ(form.GetBounds(), (ui::Bounds{(1280 - 450) / 2, (1024 - 210) / 2, 450, 210}))
            << '"' << stored << '"';
    }
}

TEST(FormPlacement, WithoutSizeOnlyThePositionAndTheStateAreRestored) {
    PlacedForm form("fEssai5");
    form.Store("10\t20\t999\t888\t1");
    RestoreFormPlacement(form, PositionOnly);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{10, 20, 450, 210}));
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
}

TEST(FormPlacement, AFormStoredOutOfReachIsBroughtOntoTheMonitor) {
    PlacedForm form("fEssai6");
    form.Store("5000\t5000\t450\t210\t0");
    RestoreFormPlacement(form, WithSize);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{1280 - 450, 1024 - 210, 450, 210}));
}

TEST(FormPlacement, OnAMadeUpLayoutAFormOfARemovedMonitorGoesToTheFirstLargeEnough) {
    const auto monitor = [](int left, int width, int height) {
        const Rect bounds{left, 0, left + width, height};
        return MonitorArea{bounds, bounds};
    };
    const DisplayLayout layout{{monitor(0, 800, 600), monitor(800, 1920, 1080)}, 800, 600};
    PlacedForm form("fEssai7");
    form.Store("3000\t200\t450\t210\t0");
    RestoreFormPlacement(form, WithSize, layout);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{800 - 450, 200, 450, 210}));

    form.SetBounds(0, 0, 500, 400);
    CenterFormOnScreen(form, layout);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{150, 100, 500, 400}));
    form.SetBounds(2700, 500, 500, 400);  // 20 pixels of the strip on the second monitor
    FitFormToMonitors(form, layout);
    EXPECT_EQ(form.GetBounds(), (ui::Bounds{2220, 500, 500, 400}));
}

}  // namespace
