// TfWait (fWait): the wait banner, a small borderless window on top of all others with an
// icon, a title, a line of detail text and a "Stop" button by which the user asks for the
// task in progress to stop. The user drags it by any part but the button; it remembers its
// place under its name, "fWait", at every step of a drag and when it closes.
//
// A user of the banner sets the texts of Titre and Texte, shows or closes the window, and
// reads the stop request from BoutonStop: its tag becomes 1 and it hides when pressed.
#pragma once

#include "Button.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"

class TfWait : public ui::Form {
public:
    TfWait();

    ui::Panel Panneau{this};
    ui::Image Icone{&Panneau};
    ui::Label Titre{&Panneau};
    ui::Label Texte{&Panneau};
    ui::Button BoutonStop{&Panneau};

    void FormCreate();
    void FormClose();
    void MDown(ui::Control* sender, ui::MouseButton button, ui::ShiftState shift, int x, int y);
    void MMove(ui::Control* sender, ui::ShiftState shift, int x, int y);
    void Stop(ui::Control* sender);

private:
    void DesignWindow();
    void DesignParts();
    void ConnectEvents();

    // Where the left button went down, in the pressed part's coordinates.
    int downX_ = 0;
    int downY_ = 0;
};

// The program's wait banner, made hidden by the program entry.
extern TfWait* fWait;
