// TVPrompt: the programs' message and question dialog, built in code. It shows a
// message with an optional system icon, an optional one-line edit box and a row of buttons
// with any captions, sizes itself to its contents within three quarters of the display's
// width, centres itself on the display and stays on top of other windows. Its layout runs
// each time it becomes the active window.
//
// Button j (from 0) ends the dialog with the modal result -1 - j, which never equals the
// cancel result that closing the dialog gives; the button's index is the complement.
#pragma once

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"

#include <memory>
#include <string>
#include <vector>

// Icon kinds, numbered as the message-dialog types.
inline constexpr int promptWarning = 0;       // IDI_EXCLAMATION
inline constexpr int promptError = 1;         // IDI_HAND
inline constexpr int promptInformation = 2;   // IDI_ASTERISK
inline constexpr int promptConfirmation = 3;  // IDI_QUESTION
inline constexpr int promptNoIcon = 4;        // and any other number

// The display the dialog sizes and centres itself on: the primary one, unless a test says.
struct PromptDisplay {
    int width = 0;
    int height = 0;
};
PromptDisplay PrimaryPromptDisplay();

class TVPrompt : public ui::Form {
public:
    // textToEdit: the edit box's first text, or null for no edit box. An index that matches
    // no button gives no default or no cancel button.
    TVPrompt(const std::string& message, const std::string& caption, int iconKind,
             const std::string* textToEdit, const std::vector<std::string>& buttonCaptions,
             int defaultIndex, int cancelIndex, PromptDisplay display = PrimaryPromptDisplay());
    ~TVPrompt() override;

    std::unique_ptr<ui::Image> Img;  // none without icon
    std::unique_ptr<ui::Label> Txt;
    std::unique_ptr<ui::Edit> Rep;  // none without text to edit
    std::unique_ptr<ui::Panel> pBtn;
    std::vector<std::unique_ptr<ui::Button>> Btns;
    std::string Msg;

    // The layout: run at each activation.
    void Activate();

protected:
    // The width of text drawn in font.
    virtual int TextWidth(const std::string& text, const ui::Font& font) const;

private:
    void ArrangeButtons(int budget);
    void WidenForMessage(int budget);

    PromptDisplay display_;
    // The font the layout measures in; the caption's measure leaves it 12-point bold.
    ui::Font drawingFont_;
    // The row of buttons that did not fit has been reported once; it is not again.
    bool overflowReported_ = false;
};

// Shows the dialog modally with default button 0 and cancel button 1. Returns the index of
// the button pressed, or -1 when the dialog was closed otherwise (close box, Alt+F4). With
// text, the dialog has an edit box holding it; text receives the box's content on every
// button, and becomes empty on -1. No captions make a single "Ok" button.
int PromptBox(const std::string& message, const std::string& caption, int iconKind,
              std::string* text, const std::vector<std::string>& buttonCaptions);
// PromptBox without an edit box.
int PromptChoice(const std::string& message, const std::string& caption, int iconKind,
                 const std::vector<std::string>& buttonCaptions);
// PromptChoice with the single button "Ok".
int PromptMessage(const std::string& message, const std::string& caption, int iconKind);
