// TvscObj: the session's small check box whose window receives SimConnect's notifications
// (message 0x0411); each message fetches one record and hands it to the session's
// dispatch. A click on it shows or hides the session's log.
#pragma once

#include "CheckBox.h"

class TVornSimConnect;

// The user message SimConnect posts to the session's window for every waiting record.
constexpr UINT SimConnectUserMessage = 0x0411;

class TvscObj : public ui::CheckBox {
public:
    explicit TvscObj(ui::Control* parent) : ui::CheckBox(parent) {}

    TVornSimConnect* VSC = nullptr;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SimConnectAlert();
};
