// The wait banner: its design, its placement memory and its dragging.
#include "VWait.h"

#include "FormPlacement.h"
#include "WaitArt.h"

#include <functional>

TfWait* fWait = nullptr;

TfWait::TfWait() {
    DesignWindow();
    DesignParts();
    ConnectEvents();
}

void TfWait::DesignWindow() {
    SetName("fWait");
    SetBorderStyle(ui::BorderStyle::None);
    SetAlwaysOnTop(true);
    SetColor(ui::clBtnFace);
    SetFont({.name = "MS Sans Serif", .height = 11});
    SetClientSize(520, 77);  // the panel's size
}

void TfWait::DesignParts() {
    Panneau.SetBounds(0, 0, 520, 77);
    Panneau.SetColor(ui::clSkyBlue);
    Panneau.SetBevelOuter(ui::Bevel::Raised);
    Panneau.SetBevelInner(ui::Bevel::Lowered);
    Panneau.SetBevelWidth(2);

    Icone.SetBounds(8, 8, 32, 32);
    Icone.SetAutoSize(true);
    Icone.SetTransparent(true);
    Icone.SetPicture(MakeWaitArt());

    Titre.SetBounds(48, 8, 456, 41);
    Titre.SetAnchors(ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right);
    Titre.SetFont({.name = "MS Sans Serif", .height = 16, .bold = true, .color = ui::clWhite});
    Titre.SetLayout(ui::TextLayout::Center);
    Titre.SetWordWrap(true);

    Texte.SetBounds(48, 50, 457, 13);
    Texte.SetAnchors(ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right);

    BoutonStop.SetBounds(8, 44, 33, 25);
    BoutonStop.SetCaption("Stop");
    BoutonStop.SetCancel(true);
}

void TfWait::ConnectEvents() {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](ui::CloseAction&) { FormClose(); };
    // Every part but the button drags the banner.
    ui::Control* const parts[] = {&Panneau, &Icone, &Titre, &Texte};
    for (ui::Control* part : parts) {
        part->OnMouseDown = std::bind_front(&TfWait::MDown, this);
        part->OnMouseMove = std::bind_front(&TfWait::MMove, this);
    }
    BoutonStop.OnClick = [this](ui::Control* sender) { Stop(sender); };
}

void TfWait::FormCreate() {
    Hide();
    RestoreFormPlacement(*this, WithSize);
}

void TfWait::FormClose() { SaveFormPlacement(*this, ui::WindowState::Normal); }

void TfWait::MDown(ui::Control*, ui::MouseButton button, ui::ShiftState, int x, int y) {
    if (button != ui::MouseButton::Left) return;
    downX_ = x;
    downY_ = y;
}

void TfWait::MMove(ui::Control*, ui::ShiftState shift, int x, int y) {
    if (!shift.left) return;
    // The part moves with the banner, so the pressed point stays under the mouse.
    SetBounds(Left() + x - downX_, Top() + y - downY_, Width(), Height());
    SaveFormPlacement(*this, ui::WindowState::Normal);
}

void TfWait::Stop(ui::Control*) {
    BoutonStop.SetVisible(false);
    BoutonStop.SetCancel(false);
    BoutonStop.SetTag(1);
}
