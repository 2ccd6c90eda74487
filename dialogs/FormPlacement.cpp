// Placement memory of the toolkit's forms, stored through the settings.
#include "FormPlacement.h"

#include "PlacementText.h"
#include "win/DisplayMonitors.h"
#include "win/Settings.h"

namespace {

// A form as the placement rules move it.
class FormWindow : public PlacedWindow {
public:
    explicit FormWindow(ui::Form& form) : form_(form) {}

    Rect Bounds() const override {
        const ui::Bounds b = form_.GetBounds();
        return {b.left, b.top, b.Right(), b.Bottom()};
    }
    void SetLeft(int left) override {
        Change([=](ui::Bounds& b) { b.left = left; });
    }
    void SetTop(int top) override {
        Change([=](ui::Bounds& b) { b.top = top; });
    }
    void SetWidth(int width) override {
        Change([=](ui::Bounds& b) { b.width = width; });
    }
    void SetHeight(int height) override {
        Change([=](ui::Bounds& b) { b.height = height; });
    }

private:
    template <typename Edit>
    void Change(Edit edit) {
        ui::Bounds bounds = form_.GetBounds();
        edit(bounds);
        form_.SetBounds(bounds);
    }

    ui::Form& form_;
};

}  // namespace

void SaveFormPlacement(ui::Form& form, ui::WindowState state) {
    if (form.GetWindowState() != ui::WindowState::Normal)
        form.SetWindowState(ui::WindowState::Normal);
    const ui::Bounds bounds = form.GetBounds();
    const StoredPlacement placement{bounds.left, bounds.top, bounds.width, bounds.height,
                                    state == ui::WindowState::Maximized};
    SaveSetting(form.Name(), Value::Text(PlacementText(placement)));
}

void RestoreFormPlacement(ui::Form& form, bool withSize) {
    RestoreFormPlacement(form, withSize, CurrentDisplayLayout());
}

void RestoreFormPlacement(ui::Form& form, bool withSize, const DisplayLayout& display) {
    FormWindow window(form);
    if (const auto stored = ReadPlacementText(LoadSetting(form.Name()))) {
        window.SetLeft(stored->left);
        window.SetTop(stored->top);
        if (withSize) {
            window.SetWidth(stored->width);
            window.SetHeight(stored->height);
        }
        form.SetWindowState(stored->maximized ? ui::WindowState::Maximized
                                              : ui::WindowState::Normal);
    } else {
        CenterWindowOnDisplay(window, display.primaryWidth, display.primaryHeight);
    }
    FitWindowToMonitors(window, display.monitors);
}

void FitFormToMonitors(ui::Form& form) { FitFormToMonitors(form, CurrentDisplayLayout()); }

void FitFormToMonitors(ui::Form& form, const DisplayLayout& display) {
    FormWindow window(form);
    FitWindowToMonitors(window, display.monitors);
}

void CenterFormOnScreen(ui::Form& form) { CenterFormOnScreen(form, CurrentDisplayLayout()); }

void CenterFormOnScreen(ui::Form& form, const DisplayLayout& display) {
    FormWindow window(form);
    CenterWindowOnDisplay(window, display.primaryWidth, display.primaryHeight);
}
