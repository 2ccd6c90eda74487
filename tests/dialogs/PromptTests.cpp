// The prompt dialog with real windows: its layout (on the real font, and exactly with
// measures and a display made up for the purpose), its answers to buttons, keys and the
// close box, the edit text handed back, and the one report of buttons that do not fit.
#include "TestWindows.h"
#include "VPrompt.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The prompt dialog that is up (the active window), or null.
TVPrompt* ActivePrompt() {
    return dynamic_cast<TVPrompt*>(ui::Control::FromHandle(GetActiveWindow()));
}

// Runs action on the prompt dialog once it is up.
class OnPrompt {
public:
    explicit OnPrompt(std::function<void(TVPrompt&)> action, UINT delayMs = 30)
        : soon_(
              [action = std::move(action)] {
                  TVPrompt* prompt = ActivePrompt();
                  ASSERT_NE(prompt, nullptr);
                  action(*prompt);
              },
              delayMs) {}

private:
    uitest::Soon soon_;
};

void PressKey(TVPrompt& prompt, WPARAM key) {
    SetFocus(prompt.Rep ? prompt.Rep->Handle() : prompt.Btns.front()->Handle());
    uitest::PostKey(key);
}

// Measures made up for the purpose: button captions have the widths the test gives them
// (the caption allowance of 16 comes on top), anything else 10 pixels per character.
class MeasuredPrompt : public TVPrompt {
public:
    MeasuredPrompt(const std::vector<std::string>& captions, std::map<std::string, int> widths,
                   PromptDisplay display, const std::string& message = "Message")
        : TVPrompt(message, "Titre", promptNoIcon, nullptr, captions, 0, 1, display),
          widths_(std::move(widths)) {}

protected:
    int TextWidth(const std::string& text, const ui::Font&) const override {
        const auto known = widths_.find(text);
        return known != widths_.end() ? known->second : 10 * int(text.size());
    }

private:
    std::map<std::string, int> widths_;
};

TEST(Prompt, TheOpenersQuestionHasTwoButtonsOfSeventyFiveInAPanelOf174) {
    TVPrompt prompt(
        "Attention, ce fichier va exécuter certaines opérations.\r\n\r\n"
        "Voulez-vous l'afficher ou l'exécuter ?",
        "Attention !", promptWarning, nullptr, {"Afficher", "Exécuter"}, 0, 1);
    prompt.Activate();
    ASSERT_EQ(prompt.Btns.size(), 2u);
    EXPECT_EQ(prompt.Btns[0]->GetBounds(), (ui::Bounds{8, 0, 75, 25}));
    EXPECT_EQ(prompt.Btns[1]->GetBounds(), (ui::Bounds{91, 0, 75, 25}));
    EXPECT_EQ(prompt.pBtn->ClientWidth(), 174);
    EXPECT_EQ(prompt.Caption(), "Attention !");
    EXPECT_TRUE(prompt.AlwaysOnTop());
    EXPECT_TRUE(GetWindowLongPtrA(prompt.Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The icon at 8, 8 and the message beside it; the message keeps its own line breaks.
    ASSERT_TRUE(prompt.Img);
    EXPECT_EQ(prompt.Img->GetBounds(), (ui::Bounds{8, 8, 32, 32}));
    EXPECT_EQ(prompt.Txt->Left(), 48);
    EXPECT_FALSE(prompt.Txt->WordWrap());
    EXPECT_GE(prompt.ClientWidth(), prompt.Txt->Left() + prompt.Txt->Width() + 8);
    // Buttons under the message, the panel centred, the dialog centred on the display.
    EXPECT_EQ(prompt.pBtn->Top(), prompt.Txt->Height() + 16);
    EXPECT_EQ(prompt.pBtn->Left(), (prompt.ClientWidth() - 174) / 2);
    EXPECT_EQ(prompt.ClientHeight(), prompt.pBtn->Top() + 25 + 8);
    EXPECT_EQ(prompt.Left(), (1280 - prompt.Width()) / 2);
    EXPECT_EQ(prompt.Top(), (1024 - prompt.Height()) / 2);
}

TEST(Prompt, NarrowButtonsAreWidenedToSeventyFiveAndWideOnesKeptOnA1024Display) {
    MeasuredPrompt prompt({"un", "deux", "trois"}, {{"un", 44}, {"deux", 54}, {"trois", 74}},
                          {1024, 768});
    prompt.Activate();
    EXPECT_EQ(prompt.Btns[0]->GetBounds(), (ui::Bounds{8, 0, 75, 25}));
    EXPECT_EQ(prompt.Btns[1]->GetBounds(), (ui::Bounds{91, 0, 75, 25}));
    EXPECT_EQ(prompt.Btns[2]->GetBounds(), (ui::Bounds{174, 0, 90, 25}));
    EXPECT_EQ(prompt.pBtn->ClientWidth(), 272);
    // The panel sets the width (the caption measures 5 x 10 + 20), centred on that display.
    EXPECT_EQ(prompt.ClientWidth(), 272);
    EXPECT_EQ(prompt.Left(), (1024 - prompt.Width()) / 2);
    EXPECT_EQ(prompt.Top(), (768 - prompt.Height()) / 2);
}

TEST(Prompt, AWideCaptionSetsTheWidthButNeverBeyondTheDisplay) {
    MeasuredPrompt wide({"Ok"}, {{"Un titre", 400}}, {1024, 768});
    wide.SetCaption("Un titre");
    wide.Activate();
    EXPECT_EQ(wide.ClientWidth(), 420);
    MeasuredPrompt wider({"Ok"}, {{"Un titre", 2000}}, {1024, 768});
    wider.SetCaption("Un titre");
    wider.Activate();
    EXPECT_EQ(wider.ClientWidth(), 1016);
}

TEST(Prompt, ALongMessageWidensTheDialogInStepsOfAHundred) {
    std::string message;
    for (int i = 0; i < 60; ++i)
        message += "Un message long qui se coupe en plusieurs lignes. ";
    // Caption and button measured made up, the message on the real font: the dialog starts
    // at the width a short message gets (the row's, 91, or the least the system allows a
    // window with a title bar) and widens by 100 until the message is no taller than three
    // quarters of its width or the budget (768) less 100 is reached.
    MeasuredPrompt start({}, {}, {1024, 768}, "Court.");
    start.Activate();
    EXPECT_GE(start.ClientWidth(), 91);
    MeasuredPrompt prompt({}, {}, {1024, 768}, message);
    prompt.Activate();
    EXPECT_TRUE(prompt.Txt->WordWrap());
    EXPECT_EQ((prompt.ClientWidth() - start.ClientWidth()) % 100, 0) << prompt.ClientWidth();
    EXPECT_GT(prompt.ClientWidth(), start.ClientWidth());
    EXPECT_EQ(prompt.Txt->Width(), prompt.ClientWidth() - 16);
    const bool lowEnough = prompt.Txt->Height() <= prompt.Txt->Width() * 3 / 4;
    EXPECT_TRUE(lowEnough || prompt.ClientWidth() >= 768 - 100);
    // One step less would have left it too high.
    MeasuredPrompt narrower({}, {}, {1024, 768}, message);
    narrower.Activate();
    narrower.Txt->SetBounds(8, 8, prompt.Txt->Width() - 100, narrower.Txt->Height());
    narrower.Txt->SetCaption("Ok");
    narrower.Txt->SetCaption(message);
    EXPECT_GT(narrower.Txt->Height(), narrower.Txt->Width() * 3 / 4);

    // A short one stays one line high, with no widening.
    TVPrompt shortOne("Court.", "Titre", promptNoIcon, nullptr, {}, 0, 1);
    shortOne.Activate();
    EXPECT_EQ(shortOne.Txt->Left(), 8);
    EXPECT_LE(shortOne.Txt->Height(), 32);
    EXPECT_EQ(shortOne.pBtn->Top(), shortOne.Txt->Height() + 16);
    EXPECT_EQ(shortOne.Btns.front()->Caption(), "Ok");
}

TEST(Prompt, ButtonsAnswerTheirIndexEnterTheFirstEscapeTheSecondCloseBoxMinusOne) {
    const std::vector<std::string> buttons{"Afficher", "Exécuter", "Autre"};
    OnPrompt third([](TVPrompt& p) { SendMessageA(p.Btns[2]->Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(PromptChoice("Question ?", "Essai", promptConfirmation, buttons), 2);
    OnPrompt enter([](TVPrompt& p) { PressKey(p, VK_RETURN); });
    EXPECT_EQ(PromptChoice("Question ?", "Essai", promptConfirmation, buttons), 0);
    OnPrompt escape([](TVPrompt& p) { PressKey(p, VK_ESCAPE); });
    EXPECT_EQ(PromptChoice("Question ?", "Essai", promptConfirmation, buttons), 1);
    OnPrompt closeBox([](TVPrompt& p) { PostMessageA(p.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(PromptChoice("Question ?", "Essai", promptConfirmation, buttons), -1);
}

TEST(Prompt, WithASingleButtonEscapeDoesNothing) {
    OnPrompt escape([](TVPrompt& p) { PressKey(p, VK_ESCAPE); });
    OnPrompt close([](TVPrompt& p) { PostMessageA(p.Handle(), WM_CLOSE, 0, 0); }, 300);
    EXPECT_EQ(PromptMessage("Fini.", "", promptInformation), -1);
}

TEST(Prompt, TheEditTextIsHandedBackOnAButtonAndEmptiedOnClose) {
    std::string text = "première";
    OnPrompt edit([](TVPrompt& p) {
        ASSERT_TRUE(p.Rep);
        EXPECT_EQ(p.Rep->Text(), "première");
        p.Rep->SetText("seconde");
        PressKey(p, VK_RETURN);  // from the edit box: the default button
    });
    EXPECT_EQ(PromptBox("Nom ?", "Essai", promptNoIcon, &text, {"Oui", "Non"}), 0);
    EXPECT_EQ(text, "seconde");

    OnPrompt closeBox([](TVPrompt& p) {
        p.Rep->SetText("perdue");
        PostMessageA(p.Handle(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(PromptBox("Nom ?", "Essai", promptNoIcon, &text, {"Oui", "Non"}), -1);
    EXPECT_EQ(text, "");
}

TEST(Prompt, AnEmptyCaptionShowsTheApplicationsTitle) {
    TVPrompt prompt("Message", " \t", promptNoIcon, nullptr, {}, 0, 1);
    EXPECT_EQ(prompt.Caption(), "Essais fenêtres");
}

TEST(Prompt, ButtonsThatDoNotFitAreReportedOnceAndTheDialogStillAnswers) {
    // Every caption 300 wide on a display of 400 (budget 300): not even one fits.
    int reports = 0;
    std::string reportText;
    uitest::Soon answerReport([&] {
        TVPrompt* report = ActivePrompt();
        ASSERT_NE(report, nullptr);
        ++reports;
        reportText = report->Msg;
        EXPECT_EQ(report->Caption(), "Essais fenêtres");
        SendMessageA(report->Btns[0]->Handle(), BM_CLICK, 0, 0);
    });
    MeasuredPrompt prompt({"a", "b"}, {{"a", 300}, {"b", 300}}, {400, 300});
    int answer = 0;
    uitest::Soon reactivate(
        [&] {
            // Another window in front and back again: the layout runs again, unreported.
            ui::Form other;
            other.Show();
            SetActiveWindow(other.Handle());
            SetActiveWindow(prompt.Handle());
            SendMessageA(prompt.Btns[1]->Handle(), BM_CLICK, 0, 0);
        },
        400);
    answer = prompt.ShowModal();
    EXPECT_EQ(~answer, 1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reportText, "(VPrompt) GASP ... largeur des boutons trop grande :-(  ...");
    // The buttons stay at the panel's left edge, on top of each other, at their own widths.
    EXPECT_EQ(prompt.Btns[0]->GetBounds(), (ui::Bounds{0, 0, 316, 25}));
    EXPECT_EQ(prompt.Btns[1]->GetBounds(), (ui::Bounds{0, 0, 316, 25}));
    EXPECT_EQ(prompt.pBtn->Width(), 185);
}

}  // namespace
