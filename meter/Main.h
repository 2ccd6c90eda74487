// The main window: the frame-rate graph between its two scales, the strip of controls
// under it (options, mark button, logo, the large digits) and the two-panel status bar.
// It holds the meter's state, wires every control's click to Clic and rebuilds the chart
// on every resize.
#pragma once

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "StatusBar.h"
#include "VornSimConnect.h"

#include <array>
#include <cstdint>
#include <memory>

class TfMain : public ui::Form {
public:
    TfMain();

    // Components, in the order the window declares them (parents before their children).
    ui::StatusBar sb{this};
    ui::Panel pc{this};
    ui::CheckBox cbPause{&pc};
    ui::Image bVorn{&pc};
    ui::Label llFPS{&pc};
    ui::Label lFPS{&pc};
    ui::Panel pg{this};
    ui::Image iEch{&pg};
    ui::Image iEchD{&pg};
    ui::Panel p{&pg};
    ui::Image img{&p};
    ui::Button bMarque{&pc};
    ui::CheckBox cbRec{&pc};

    // The meter's state.
    std::array<double, 15> history{};          // the last 15 ten-frame rates, oldest first
    double fpsLast10 = 0;                      // frames per second over the last 10 frames
    double fpsMoving15 = 0;                    // moving average of the last 15 values of fpsLast10
    std::unique_ptr<TVornSimConnect> session;  // the simulator session; none when not found
    std::int32_t markCount = 0;                // numbered marks placed since start
    std::int32_t lastTickMs = -1;  // time of day of the previous frame report (ms), -1 before it
    bool paused = false;           // the simulator reported itself paused
    bool graphStarted = false;     // at least one sample has been drawn

    void FormCreate();
    void FormClose();
    // One handler for the clicks of bVorn, bMarque, cbPause and cbRec.
    void Clic(ui::Control* sender);
    // Rebuilds the chart and the scales for the window's current size.
    void Reorg();
    // The session's callback: every alert of the simulator session comes here.
    void SimAlert(TvscAlert alert, const TvscVariant& data);

protected:
    virtual void OpenHomePage();
    virtual void DrawLine(bool numbered);
    virtual void ToggleRecording();
    virtual void RecordPauseOptionChange();

private:
    void DesignWindow();
    void DesignControlStrip();
    void DesignGraphArea();
    void ConnectEvents();
    void CreateSession();
    void FreeSession();
};

// The program's main window, made by the program entry.
extern TfMain* fMain;
