// Clicks: check boxes raise OnClick when the program changes their state as when the user
// clicks them, and one handler can serve several controls, told apart by sender.
#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "Image.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void MouseClick(const ui::Control& control, int x = 4, int y = 4) {
    const LPARAM point = MAKELPARAM(x, y);
    SendMessageA(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(control.Handle(), WM_LBUTTONUP, 0, point);
}

TEST(CheckBox, ProgramChangesRaiseOnClickOncePerRealChange) {
    ui::Form form;
    form.SetClientSize(200, 100);
    form.Show();
    ui::CheckBox box(&form);
    box.SetBounds(10, 10, 150, 17);
    box.SetCaption("Enregistrer sur le bureau");
    std::vector<bool> statesSeen;
    box.OnClick = [&](ui::Control* sender) {
        statesSeen.push_back(static_cast<ui::CheckBox*>(sender)->Checked());
    };

    box.SetChecked(true);
    box.SetChecked(true);  // no change, no click
    box.SetChecked(false);
    EXPECT_EQ(statesSeen, (std::vector<bool>{true, false}));

    // The user's click, sent as the system's click message and as real mouse messages.
    SendMessageA(box.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(statesSeen, (std::vector<bool>{true, false, true}));
    MouseClick(box);
    EXPECT_EQ(statesSeen, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(box.Checked());
}

TEST(CheckBox, KnowsAStateSetThroughItsWindow) {
    ui::Form form;
    ui::CheckBox box(&form);
    int clicks = 0;
    box.OnClick = [&](ui::Control*) { ++clicks; };
    // As another program (or a test from outside) sets it, without the object.
    SendMessageA(box.Handle(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(box.Checked());
    box.SetChecked(true);  // already so: no click
    EXPECT_EQ(clicks, 0);
    SendMessageA(box.Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(box.Checked());
}

TEST(Click, OneHandlerServesSeveralControlsToldApartBySender) {
    ui::Form form;
    form.SetClientSize(300, 100);
    form.Show();
    ui::Button first(&form), second(&form);
    ui::CheckBox box(&form);
    ui::Image picture(&form);
    first.SetBounds(0, 0, 60, 25);
    second.SetBounds(70, 0, 60, 25);
    box.SetBounds(140, 0, 60, 17);
    picture.SetBounds(210, 0, 40, 20);
    std::vector<ui::Control*> senders;
    const ui::Control::ClickHandler handler = [&](ui::Control* sender) {
        senders.push_back(sender);
    };
    for (ui::Control* control : std::vector<ui::Control*>{&first, &second, &box, &picture})
        control->OnClick = handler;

    SendMessageA(second.Handle(), BM_CLICK, 0, 0);
    MouseClick(picture);
    SendMessageA(first.Handle(), BM_CLICK, 0, 0);
    box.SetChecked(true);
    EXPECT_EQ(senders, (std::vector<ui::Control*>{&second, &picture, &first, &box}));
}

TEST(Click, ImageClickNeedsPressAndReleaseOverTheImage) {
    ui::Form form;
    ui::Image picture(&form);
    picture.SetBounds(0, 0, 40, 20);
    int clicks = 0;
    picture.OnClick = [&](ui::Control*) { ++clicks; };
    SendMessageA(picture.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(picture.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(80, 5));  // released elsewhere
    SendMessageA(picture.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));   // released without a press
    EXPECT_EQ(clicks, 0);
}

TEST(Control, CursorIsShownOverTheControl) {
    ui::Form form;
    ui::Image picture(&form);
    picture.SetCursor(ui::Cursor::Hand);
    SendMessageA(picture.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(picture.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
}

}  // namespace
