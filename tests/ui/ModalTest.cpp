// Modal showing: the modal result ends it, the program's other windows are disabled
// meanwhile, closing gives mrCancel, and Enter and Escape press the default, focused and
// cancel buttons as the dialog manager reports them.
#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "TestWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(Modal, AButtonsModalResultEndsTheShowingWithOtherWindowsDisabledMeanwhile) {
    ui::Form main;
    main.Show();
    ui::Form dialog;
    ui::Button ok(&dialog);
    ok.SetModalResult(-3);
    int clicks = 0;
    ok.OnClick = [&](ui::Control*) { ++clicks; };

    bool mainWasEnabled = true;
    bool dialogWasActive = false;
    uitest::Soon press([&] {
        mainWasEnabled = IsWindowEnabled(main.Handle());
        dialogWasActive = GetActiveWindow() == dialog.Handle();
        SendMessageA(ok.Handle(), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.ShowModal(), -3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(mainWasEnabled);
    EXPECT_TRUE(dialogWasActive);
    EXPECT_TRUE(IsWindowEnabled(main.Handle()));
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.IsModal());
}

TEST(Modal, ClosingGivesCancelAndOnCloseMayRefuse) {
    ui::Form dialog;
    int closes = 0;
    dialog.OnClose = [&](ui::CloseAction& action) {
        if (++closes == 1) action = ui::CloseAction::None;  // the first close is refused
    };
    bool stillUp = false;
    uitest::Soon firstClose([&] { PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0); });
    uitest::Soon secondClose(
        [&] {
            stillUp = dialog.Visible() && dialog.IsModal();
            PostMessageA(dialog.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        },
        200);
    EXPECT_EQ(dialog.ShowModal(), ui::mrCancel);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(stillUp);
}

// A dialog with an edit box and three buttons: default, other, cancel.
struct KeyDialog {
    ui::Form form;
    ui::Edit edit{&form};
    ui::Button yes{&form};
    ui::Button other{&form};
    ui::Button no{&form};

    KeyDialog() {
        edit.SetBounds(8, 8, 200, 21);
        yes.SetBounds(8, 40, 75, 25);
        yes.SetModalResult(-1);
        yes.SetDefault(true);
        other.SetBounds(90, 40, 75, 25);
        other.SetModalResult(-2);
        no.SetBounds(172, 40, 75, 25);
        no.SetModalResult(-3);
        no.SetCancel(true);
    }

    // Shows the dialog and, once it is up, focuses focus and presses key.
    int Answer(ui::Control& focus, WPARAM key) {
        uitest::Soon typing([&] {
            SetFocus(focus.Handle());
            uitest::PostKey(key);
        });
        return form.ShowModal();
    }
};

TEST(Modal, EnterPressesTheFocusedButtonElseTheDefaultAndEscapeTheCancelButton) {
    KeyDialog dialog;
    EXPECT_TRUE(GetWindowLongPtrA(dialog.yes.Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_EQ(dialog.Answer(dialog.edit, VK_RETURN), -1);
    EXPECT_EQ(dialog.Answer(dialog.other, VK_RETURN), -2);
    EXPECT_EQ(dialog.Answer(dialog.yes, VK_RETURN), -1);
    EXPECT_EQ(dialog.Answer(dialog.edit, VK_ESCAPE), -3);
    EXPECT_EQ(dialog.Answer(dialog.other, VK_ESCAPE), -3);
}

TEST(Modal, EscapeWithoutACancelButtonAndEnterWithoutADefaultDoNothing) {
    KeyDialog dialog;
    dialog.no.SetCancel(false);
    dialog.yes.SetDefault(false);
    EXPECT_FALSE(GetWindowLongPtrA(dialog.yes.Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    uitest::Soon typing([&] {
        SetFocus(dialog.edit.Handle());
        uitest::PostKey(VK_ESCAPE);
        uitest::PostKey(VK_RETURN);
    });
    uitest::Soon close([&] { dialog.form.SetModalResult(42); }, 300);
    EXPECT_EQ(dialog.form.ShowModal(), 42);
}

TEST(Modal, AHiddenCancelButtonIsNotPressed) {
    KeyDialog dialog;
    dialog.no.SetVisible(false);
    uitest::Soon typing([&] {
        SetFocus(dialog.edit.Handle());
        uitest::PostKey(VK_ESCAPE);
    });
    uitest::Soon close([&] { dialog.form.SetModalResult(42); }, 300);
    EXPECT_EQ(dialog.form.ShowModal(), 42);
}

TEST(Edit, HoldsTheTextTypedOrGivenAndIsReachedByTab) {
    ui::Form form;
    ui::Edit edit(&form);
    edit.SetText("Réponse");
    EXPECT_EQ(edit.Text(), "Réponse");
    EXPECT_EQ(uitest::ClassOf(edit.Handle()), "Edit");
    EXPECT_EQ(edit.Height(), 21);
    EXPECT_TRUE(GetWindowLongPtrA(edit.Handle(), GWL_STYLE) & WS_TABSTOP);
    SendMessageA(edit.Handle(), EM_SETSEL, 0, -1);
    SendMessageA(edit.Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("autre"));
    EXPECT_EQ(edit.Text(), "autre");
}

}  // namespace
