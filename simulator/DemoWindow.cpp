// DemoWindow.cpp: the stand-in simulator's window.
#include "DemoWindow.h"

#include "FrameLoop.h"
#include "Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace standin {
namespace {

// Repainting only what changed keeps the labels from flickering at each refresh.
void ShowText(ui::Control& control, const std::string& text) {
    if (control.Caption() != text) control.SetCaption(text);
}

}  // namespace

DemoWindow::DemoWindow() {
    SetCaption("Simulateur factice");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
    SetColor(ui::clBtnFace);
    SetFont({.name = "MS Sans Serif", .height = 11});
    SetClientSize(300, 176);

    lRate.SetBounds(12, 12, 276, 16);
    lRate.SetFont({.name = "MS Sans Serif", .height = 13, .bold = true});
    const struct {
        ui::Button& button;
        const char* caption;
        int step;
    } rateButtons[] = {
        {bDown10, "-10", -10}, {bDown1, "-1", -1}, {bUp1, "+1", 1}, {bUp10, "+10", 10}};
    int left = 12;
    for (const auto& entry : rateButtons) {
        entry.button.SetBounds(left, 36, 48, 23);
        entry.button.SetCaption(entry.caption);
        const int step = entry.step;
        entry.button.OnClick = [this, step](ui::Control*) { ChangeRate(step); };
        left += 54;
    }

    cbPause.SetBounds(12, 72, 100, 17);
    cbPause.SetCaption("Pause");
    cbPause.OnClick = [this](ui::Control*) {
        if (!refreshing_ && simulator_) simulator_->SetPaused(cbPause.Checked());
    };
    cbSim.SetBounds(130, 72, 160, 17);
    cbSim.SetCaption("Simulation en cours");
    cbSim.OnClick = [this](ui::Control*) {
        if (!refreshing_ && simulator_) simulator_->SetSimRunning(cbSim.Checked());
    };

    lClients.SetBounds(12, 100, 276, 16);
    lStep.SetBounds(12, 120, 276, 16);

    bQuit.SetBounds(208, 144, 80, 23);
    bQuit.SetCaption("Quitter");
    bQuit.OnClick = [this](ui::Control*) { Close(); };

    OnClose = [this](ui::CloseAction&) { ShutDown(); };
    refresh.SetInterval(250);
    refresh.OnTimer = [this] { Refresh(); };
}

void DemoWindow::Connect(Simulator& simulator, FrameLoop& frames, std::function<void()> shutDown) {
    simulator_ = &simulator;
    frames_ = &frames;
    shutDown_ = std::move(shutDown);
    Refresh();
    refresh.SetEnabled(true);
}

void DemoWindow::ChangeRate(int step) {
    if (!frames_) return;
    const int rate = static_cast<int>(std::lround(frames_->Rate())) + step;
    frames_->SetRate(std::clamp(rate, lowestRate, highestRate));
    Refresh();
}

void DemoWindow::Refresh() {
    if (!simulator_ || !frames_) return;
    const Simulator::Status status = simulator_->GetStatus();
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.0f images par seconde", frames_->Rate());
    ShowText(lRate, rate);
    refreshing_ = true;
    cbPause.SetChecked(status.paused);
    cbSim.SetChecked(status.simRunning);
    refreshing_ = false;
    if (status.clients == 0) {
        ShowText(lClients, "Aucun client connecté");
    } else if (status.clients == 1) {
        ShowText(lClients, "Un client connecté");
    } else {
        ShowText(lClients, std::to_string(status.clients) + " clients connectés");
    }
    const std::string step = frames_->CurrentStep();
    ShowText(lStep, step.empty() ? "Pas de scénario en cours" : "Scénario : " + step);
}

void DemoWindow::ShutDown() {
    refresh.SetEnabled(false);
    if (shutDown_) std::exchange(shutDown_, nullptr)();
}

LRESULT DemoWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Destroyed without a close (its owner went first): still stop cleanly and end the loop.
    if (message == WM_DESTROY && shutDown_) {
        ShutDown();
        PostQuitMessage(0);
    }
    return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace standin
