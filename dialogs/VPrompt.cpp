// The prompt dialog: construction, layout at activation, and the functions that show it.
#include "VPrompt.h"

#include "Canvas.h"
#include "PromptLayout.h"
#include "Screen.h"
#include "TextFields.h"
#include "win/ApplicationInfo.h"

#include <algorithm>

using namespace prompt_layout;

namespace {

LPCSTR SystemIconOf(int iconKind) {
    switch (iconKind) {
        case promptWarning:
            return IDI_EXCLAMATION;
        case promptError:
            return IDI_HAND;
        case promptInformation:
            return IDI_ASTERISK;
        case promptConfirmation:
            return IDI_QUESTION;
    }
    return nullptr;
}

const char overflowReport[] = "(VPrompt) GASP ... largeur des boutons trop grande :-(  ...";

}  // namespace

PromptDisplay PrimaryPromptDisplay() { return {ui::Screen::Width(), ui::Screen::Height()}; }

TVPrompt::TVPrompt(const std::string& message, const std::string& caption, int iconKind,
                   const std::string* textToEdit, const std::vector<std::string>& buttonCaptions,
                   int defaultIndex, int cancelIndex, PromptDisplay display)
    : Msg(message), display_(display), drawingFont_(GetFont()) {
    SetAlwaysOnTop(true);
    SetBorderStyle(ui::BorderStyle::ToolWindow);
    SetBounds(Left(), Top(), display_.width, Height());
    SetCaption(Trim(caption).empty() ? ApplicationTitle() : caption);
    OnActivate = [this] { Activate(); };

    if (LPCSTR icon = SystemIconOf(iconKind)) {
        Img = std::make_unique<ui::Image>(this);
        Img->SetBounds(margin, margin, iconSize, iconSize);
        Img->SetIcon(LoadIconA(nullptr, icon));
    }

    Txt = std::make_unique<ui::Label>(this);
    Txt->SetBounds(0, 0, display_.width, Txt->Height());
    // A message with line breaks of its own keeps them and is not wrapped.
    Txt->SetWordWrap(message.find("\r\n") == std::string::npos);
    Txt->SetAutoSize(true);

    if (textToEdit) {
        Rep = std::make_unique<ui::Edit>(this);
        Rep->SetText(*textToEdit);
    }

    pBtn = std::make_unique<ui::Panel>(this);
    const size_t count = std::max<size_t>(1, buttonCaptions.size());
    for (size_t j = 0; j < count; ++j) {
        auto button = std::make_unique<ui::Button>(pBtn.get());
        button->SetModalResult(-1 - int(j));
        button->SetCaption(buttonCaptions.empty() ? "Ok" : buttonCaptions[j]);
        button->SetDefault(int(j) == defaultIndex);
        button->SetCancel(int(j) == cancelIndex);
        Btns.push_back(std::move(button));
    }
}

TVPrompt::~TVPrompt() = default;

int TVPrompt::TextWidth(const std::string& text, const ui::Font& font) const {
    ui::Canvas measure(1, 1);
    measure.SetFont(font);
    return measure.TextWidth(text);
}

void TVPrompt::Activate() {
    const int budget = PromptWidthBudget(display_.width);
    const int textLeft = Img ? Img->Left() + Img->Width() + margin : margin;
    Txt->SetBounds(textLeft, Txt->Top(), Txt->Width(), Txt->Height());

    ArrangeButtons(budget);

    // The caption, in 12-point bold, may widen the dialog up to the display's width.
    drawingFont_.height = ui::PointsToPixels(12);
    drawingFont_.bold = true;
    int width = TextWidth(Caption(), drawingFont_) + titleAllowance;
    width = std::max(width, pBtn->Width());
    width = std::min(width, display_.width - margin);
    SetClientSize(width, ClientHeight());

    Txt->SetBounds(textLeft, margin, ClientWidth() - textLeft - margin, Txt->Height());
    Txt->SetCaption(Msg);
    WidenForMessage(budget);
    if (ClientWidth() < Txt->Left() + Txt->Width() + margin)
        SetClientSize(Txt->Left() + Txt->Width() + margin, ClientHeight());

    int y = Txt->Height() + 2 * margin;
    if (Img) y = std::max(y, Img->Top() + Img->Height() + margin);
    if (Rep) {
        Rep->SetBounds(margin, y, ClientWidth() - 2 * margin, Rep->Height());
        y = Rep->Top() + Rep->Height() + margin;
    }
    pBtn->SetBounds((ClientWidth() - pBtn->Width()) / 2, y, pBtn->Width(), pBtn->Height());
    SetClientSize(ClientWidth(), y + Btns.front()->Height() + margin);

    SetBounds((display_.width - Width()) / 2, (display_.height - Height()) / 2, Width(), Height());
}

void TVPrompt::ArrangeButtons(int budget) {
    std::vector<int> measured;
    for (const auto& button : Btns) {
        const int width = TextWidth(button->Caption(), drawingFont_) + captionAllowance;
        button->SetBounds(button->Left(), button->Top(), width, button->Height());
        measured.push_back(width);
    }
    const PromptButtonRow row = ArrangePromptButtons(measured, budget);
    if (!row.fits) {
        // Reported once: the layout runs again when the report closes and the dialog is
        // active again, and at every later activation.
        if (!overflowReported_) {
            overflowReported_ = true;
            PromptMessage(overflowReport, "", promptInformation);
        }
        return;
    }
    int left = margin;
    for (size_t j = 0; j < Btns.size(); ++j) {
        Btns[j]->SetBounds(left, Btns[j]->Top(), row.widths[j], Btns[j]->Height());
        left += row.widths[j] + margin;
    }
    pBtn->SetBounds(pBtn->Left(), pBtn->Top(), row.panelWidth, pBtn->Height());
}

void TVPrompt::WidenForMessage(int budget) {
    // A message taller than it is wide, give or take, gets more width, step by step.
    int width = Txt->Width();
    while (Txt->Height() > oneBlockHeight && Txt->Height() > Txt->Width() * 3 / 4 &&
           ClientWidth() < budget - wideningStep) {
        Txt->SetCaption("Ok");
        width += wideningStep;
        Txt->SetBounds(Txt->Left(), Txt->Top(), width, Txt->Height());
        SetClientSize(ClientWidth() + wideningStep, ClientHeight());
        Txt->SetCaption(Msg);  // measured anew at the new width
    }
}

int PromptBox(const std::string& message, const std::string& caption, int iconKind,
              std::string* text, const std::vector<std::string>& buttonCaptions) {
    TVPrompt dialog(message, caption, iconKind, text, buttonCaptions, 0, 1);
    const int result = dialog.ShowModal();
    // The buttons' results are negative; any other one (the cancel result) means no button.
    const int answer = result < 0 ? ~result : -1;
    if (text) *text = answer == -1 ? std::string() : dialog.Rep->Text();
    return answer;
}

int PromptChoice(const std::string& message, const std::string& caption, int iconKind,
                 const std::vector<std::string>& buttonCaptions) {
    return PromptBox(message, caption, iconKind, nullptr, buttonCaptions);
}

int PromptMessage(const std::string& message, const std::string& caption, int iconKind) {
    return PromptChoice(message, caption, iconKind, {"Ok"});
}
