// An exception escaping an event handler is shown in the application's error box, and the
// program goes on. A timer finds the box while it is up, reads it and closes it.
#include "Application.h"
#include "Button.h"
#include "Form.h"
#include "TestWindows.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct SeenBox {
    std::string caption;
    std::vector<std::string> texts;
    bool errorIcon = false;
};

// While started, closes every message box of this thread, noting what it showed.
class BoxCloser {
public:
    BoxCloser() {
        timer_.SetInterval(30);
        timer_.OnTimer = [this] { CloseBoxes(); };
        timer_.SetEnabled(true);
    }
    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    void CloseBoxes() {
        EnumThreadWindows(GetCurrentThreadId(), CloseIfBox, reinterpret_cast<LPARAM>(this));
    }

    static BOOL CALLBACK CloseIfBox(HWND window, LPARAM self) {
        if (uitest::ClassOf(window) == "#32770" && IsWindowVisible(window)) {
            reinterpret_cast<BoxCloser*>(self)->Note(window);
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        }
        return TRUE;
    }

    void Note(HWND box) {
        SeenBox seen;
        seen.caption = uitest::TextOf(box);
        HICON errorIcon = LoadIconA(nullptr, IDI_ERROR);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (uitest::ClassOf(child) != "Static") continue;
            if (GetWindowLongPtrA(child, GWL_STYLE) & SS_ICON) {
                seen.errorIcon |=
                    reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == errorIcon;
            } else {
                seen.texts.push_back(uitest::TextOf(child));
            }
        }
        seen_.push_back(seen);
    }

    ui::Timer timer_;
    std::vector<SeenBox> seen_;
};

bool Showed(const SeenBox& box, const std::string& text) {
    return std::find(box.texts.begin(), box.texts.end(), text) != box.texts.end();
}

TEST(ErrorBox, AnExceptionInAClickHandlerIsShownAndTheProgramGoesOn) {
    ui::Form form;
    form.Show();
    ui::Button failing(&form), working(&form);
    failing.OnClick = [](ui::Control*) { throw std::runtime_error("Accès au fichier refusé"); };
    int worked = 0;
    working.OnClick = [&](ui::Control*) { ++worked; };

    BoxCloser closer;
    SendMessageA(failing.Handle(), BM_CLICK, 0, 0);  // returns once the box is closed
    ASSERT_EQ(closer.Seen().size(), 1u);
    EXPECT_EQ(closer.Seen()[0].caption, "Essais ui");
    EXPECT_TRUE(Showed(closer.Seen()[0], "Accès au fichier refusé"));
    EXPECT_TRUE(closer.Seen()[0].errorIcon);

    SendMessageA(working.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(worked, 1);
    EXPECT_TRUE(IsWindow(failing.Handle()));
}

TEST(ErrorBox, ExceptionsFromTimersAndFromOnCreateAreShownToo) {
    BoxCloser closer;
    ui::Timer failing;
    failing.SetInterval(10);
    failing.OnTimer = [&] {
        failing.SetEnabled(false);
        throw std::runtime_error("Disque plein");
    };
    failing.SetEnabled(true);
    ASSERT_TRUE(uitest::PumpUntil([&] { return !closer.Seen().empty(); }));
    EXPECT_TRUE(Showed(closer.Seen()[0], "Disque plein"));

    ui::Form form;
    bool createdOn = false;
    form.OnCreate = [&] {
        createdOn = true;
        throw 42;  // not even a standard exception
    };
    form.DoCreate();
    EXPECT_TRUE(createdOn);
    ASSERT_EQ(closer.Seen().size(), 2u);
    EXPECT_EQ(closer.Seen()[1].caption, "Essais ui");
}

}  // namespace
