// DemoWindow.h: the stand-in simulator's own small window: the frame rate and buttons to
// change it (10 to 250 frames per second), pause, simulation running or stopped, whether
// a client is connected, the scenario's current command, and a button to quit.
//
// Closing it (its button, its close box, or a WM_CLOSE sent by a test) is the clean stop:
// QUIT records to the clients, then the program ends. With --hidden it is never shown but
// still answers WM_CLOSE.
#pragma once

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "Label.h"
#include "Timer.h"

#include <functional>

namespace standin {

class FrameLoop;
class Simulator;

class DemoWindow : public ui::Form {
public:
    DemoWindow();

    // What the window shows and changes, and the clean stop it runs once when it closes.
    void Connect(Simulator& simulator, FrameLoop& frames, std::function<void()> shutDown);

    static constexpr int lowestRate = 10;
    static constexpr int highestRate = 250;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ChangeRate(int step);
    void Refresh();
    void ShutDown();

    ui::Label lRate{this};
    ui::Button bDown10{this};
    ui::Button bDown1{this};
    ui::Button bUp1{this};
    ui::Button bUp10{this};
    ui::CheckBox cbPause{this};
    ui::CheckBox cbSim{this};
    ui::Label lClients{this};
    ui::Label lStep{this};
    ui::Button bQuit{this};
    ui::Timer refresh;

    Simulator* simulator_ = nullptr;
    FrameLoop* frames_ = nullptr;
    std::function<void()> shutDown_;
    bool refreshing_ = false;  // the program sets the check boxes: not a user's click
};

}  // namespace standin
