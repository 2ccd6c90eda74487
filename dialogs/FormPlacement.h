// Window placement memory: each form's position, size and state are kept per user in the
// program's settings, under the form's name ("fMain"), and put back when the form is made.
// Every restore ends by making sure the form can still be reached with the mouse on the
// monitors there are now (see MonitorFit.h).
#pragma once

#include "Form.h"
#include "MonitorFit.h"

// Stores the form's normal bounds (a minimized or maximized form is made normal first) and
// whether state is Maximized.
void SaveFormPlacement(ui::Form& form, ui::WindowState state);

// Puts back the stored position, and with withSize the stored size, and the stored state;
// centres the form on the primary display when nothing is stored. Then fits it to the
// monitors. RestoreFormPlacement(form, WithSize) reads on its own.
constexpr bool WithSize = true, PositionOnly = false;
void RestoreFormPlacement(ui::Form& form, bool withSize);
void RestoreFormPlacement(ui::Form& form, bool withSize, const DisplayLayout& display);

// Moves, and if need be shrinks, the form so that the user can reach it.
void FitFormToMonitors(ui::Form& form);
void FitFormToMonitors(ui::Form& form, const DisplayLayout& display);

void CenterFormOnScreen(ui::Form& form);
void CenterFormOnScreen(ui::Form& form, const DisplayLayout& display);
