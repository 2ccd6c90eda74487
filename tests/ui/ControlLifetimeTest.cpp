// Lifetime of controls: a window that cannot be made is an error, not a silent object with
// no window; a control may be destroyed by its own click handler.
#include "Button.h"
#include "Form.h"
#include "TestWindows.h"
#include "win/SystemError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A control of a window class nobody registered.
class Unmakeable : public ui::Control {
public:
    explicit Unmakeable(ui::Control* parent) : Control(parent) {
        CreateHandle("KadrelNoSuchWindowClass", WS_VISIBLE, 0, {0, 0, 10, 10}, false);
    }
};

TEST(Control, AWindowThatCannotBeMadeRaisesAndLeavesNothingBehind) {
    ui::Form form;
    try {
        Unmakeable control(&form);
        FAIL() << "made a control of a class that does not exist";
    } catch (const SystemError& error) {
        EXPECT_NE(std::string(error.what()).find("KadrelNoSuchWindowClass"), std::string::npos);
    }
    EXPECT_TRUE(form.Children().empty());
}

TEST(Control, AButtonMayBeDestroyedByItsOwnClickHandler) {
    ui::Form form;
    form.Show();
    auto button = std::make_unique<ui::Button>(&form);
    const std::string capturedByTheHandler = "état du gestionnaire";
    std::string seenAfterDestroying;
    button->OnClick = [&, capturedByTheHandler](ui::Control*) {
        button.reset();
        seenAfterDestroying = capturedByTheHandler;
    };
    HWND window = button->Handle();
    SendMessageA(window, BM_CLICK, 0, 0);
    uitest::PumpPending();
    EXPECT_EQ(button, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(seenAfterDestroying, "état du gestionnaire");
    EXPECT_TRUE(form.Children().empty());
}

}  // namespace
