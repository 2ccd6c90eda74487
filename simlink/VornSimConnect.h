// The program's one connection to the simulator. The main window creates the session and
// hands it a callback; from then on the session works by itself: once a second it tries
// to open a connection until the simulator answers; once connected it subscribes to the
// simulator's system events, declares its data definitions and asks for a frame-count
// record every N visual frames; it turns every received record into at most one alert for
// its client; after the simulator quits it closes the connection and tries again.
//
// The session places two hidden controls on the client's form: the log list and the small
// check box whose window receives SimConnect's notifications and whose click shows or
// hides the log. Everything runs on the user-interface thread.
#pragma once

#include "Form.h"
#include "ListBox.h"
#include "SessionLanguage.h"  // IsFrench: the language of the session's texts
#include "SimConnectEventSet.h"
#include "SimConnectRecord.h"
#include "SimConnectTypes.h"
#include "SimPosition.h"
#include "Timer.h"
#include "VscAlert.h"
#include "VscMessageWindow.h"

#include <cstdint>
#include <memory>
#include <string>

class TVornSimConnect {
public:
    // Raises std::runtime_error with a French or English text (by IsFrench) when the
    // SimConnect library cannot be loaded, and when Callback is empty. A failed creation
    // leaves no control on the form and the library unloaded.
    TVornSimConnect(ui::Form* AOwner, TvscAlertProc Callback, bool AutoOpen, bool ShowBox,
                    bool ShowLog);
    // Ends the session: closes any connection, unloads the library, removes its controls.
    // No alert is sent.
    virtual ~TVornSimConnect();
    TVornSimConnect(const TVornSimConnect&) = delete;
    TVornSimConnect& operator=(const TVornSimConnect&) = delete;

    // Forwards the event's alerts to the client (subscribing it now when connected).
    void SubScribe(TSimConnectEvent Event);
    void SubScribeSet(TSimConnectEvents Events);
    // A frame-count record every Interval visual frames; 0 cancels.
    void RequestFrames(std::int32_t Interval);

    // Optional settings, set directly by a client (this program's main window sets none).
    bool FPositionOn = false;
    TSimPosition* FPosition = nullptr;   // receives the position; none: only the alert
    std::uint8_t FPositionPerFrame = 0;  // 1: position per visual frame; else per second
    std::int32_t FPositionInterval = 0;
    float FEpsLatLon = 0;
    float FEpsAlt = 0;
    float FEpsHdg = 0;
    float FEpsSpeed = 0;
    std::string FFlightName;      // flight file of the automatic flight save
    std::uint8_t FSaveEvery = 0;  // counted ticks between two saves
    bool FSaveOn = false;
    std::uint8_t FViewKey = 0;     // virtual key sent when the view changes; 0: none
    std::uint8_t FCockpitKey = 0;  // virtual key sent on each virtual-cockpit view; 0: none

    // State, for the client and for diagnostics.
    bool Connected() const { return FConnected; }
    bool Paused() const { return FPaused; }
    bool SimRunning() const { return FSimRunning; }
    SimConnectHandle Handle() const { return FHandle; }
    TSimConnectEvents Events() const { return FEvents; }
    std::int32_t FramesInterval() const { return FFramesInterval; }
    std::uint8_t SaveCount() const { return FSaveCount; }
    TvscObj& MsgBox() { return *FMsgBox; }
    ui::ListBox& LogList() { return *FLogList; }

    // Appends a time-stamped line to the log while it is shown.
    void Log(const std::string& text);
    // The same, followed by " : ID=" and the id of the last packet sent to SimConnect.
    void LogWithID(const std::string& text);

protected:
    // The shared handler of the timer's tick (sender: the timer) and of the check box's
    // click (sender: the check box).
    void Notify(const void* Sender);
    const ui::Timer* TimerObject() const { return FTimer.get(); }
    bool OpenPending() const { return FOpenPending; }
    bool InCockpit() const { return FInCockpit; }

private:
    friend class TvscObj;

    void End();
    void OpenConnection();
    void SaveFlightStep();
    void ShowLog(bool show);
    void SetUpConnection();
    void SubscribeSystemEvent(std::uint32_t event, const std::string& logLine);
    void SendFramesRequest();
    void SendPositionRequest();
    void CloseConnection();

    // Turns one received record into the session's state changes and the client's alert.
    void Apply(const ReceivedRecord& record);
    void ApplyOpen(const ReceivedOpen& open);
    void ApplyQuit();
    // GetNextDispatch failed otherwise than with "nothing waiting": the connection is gone.
    void ApplyLostConnection(HRESULT status);
    // After a QUIT or a lost connection: closed, the client told, opened again later.
    void EndConnection(const std::string& logLine);
    void ApplyEvent(const ReceivedEvent& event);
    void ApplyView(std::uint32_t value);
    void ApplyData(const ReceivedData& data);
    void Alert(TvscAlert alert, const TvscVariant& data = {});

    bool FAutoOpen = false;
    TvscAlertProc FCallback;
    TSimConnectEvents FEvents;
    std::int32_t FFramesInterval = 0;
    SimConnectHandle FHandle = nullptr;
    std::unique_ptr<ui::Timer> FTimer;
    std::unique_ptr<ui::ListBox> FLogList;
    std::unique_ptr<TvscObj> FMsgBox;
    bool FConnected = false;
    bool FPaused = true;
    std::uint8_t FSaveCount = 0;
    bool FSimRunning = false;
    bool FInCockpit = false;
    bool FOpenPending = false;
};
