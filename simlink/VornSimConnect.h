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

#include "CheckBox.h"
#include "Form.h"
#include "ListBox.h"
#include "SimConnectRecord.h"
#include "SimConnectTypes.h"
#include "Timer.h"
#include "VscAlert.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

// The simulator's system events; the ordinal is the client event id given to SimConnect.
enum TSimConnectEvent : std::uint8_t {
    sce_1sec,
    sce_4sec,
    sce_6Hz,
    sce_AircraftLoaded,
    sce_Crashed,
    sce_CrashReset,
    sce_FlightLoaded,
    sce_FlightSaved,
    sce_FlightPlanActivated,
    sce_FlightPlanDeactivated,
    sce_Frame,
    sce_Pause,
    sce_Paused,
    sce_PauseFrame,
    sce_PositionChanged,
    sce_Sim,
    sce_SimStart,
    sce_SimStop,
    sce_Sound,
    sce_Unpaused,
    sce_View,
    sce_WeatherModeChanged,
    sce_ObjectAdded,
    sce_ObjectRemoved,
    sce_Mission,
    sce_MissionCompleted,
    sce_CustomMissionActionExecuted,
};
constexpr int SimConnectEventCount = 27;

// "sce_Pause"; "sce_Unknown" outside the list.
const char* SimConnectEventMemberName(std::uint32_t event);
// The system event name: the member name without "sce_" ("Pause").
const char* SimConnectSystemEventName(std::uint32_t event);

// A set of system events: bit n stands for member n.
class TSimConnectEvents {
public:
    constexpr TSimConnectEvents() = default;
    constexpr TSimConnectEvents(std::initializer_list<TSimConnectEvent> events) {
        for (TSimConnectEvent event : events)
            Include(event);
    }
    constexpr bool Contains(std::uint32_t event) const {
        return event < 32 && (mask_ & (std::uint32_t(1) << event)) != 0;
    }
    constexpr void Include(TSimConnectEvent event) { mask_ |= std::uint32_t(1) << event; }
    constexpr std::uint32_t Mask() const { return mask_; }
    constexpr bool operator==(const TSimConnectEvents&) const = default;

private:
    std::uint32_t mask_ = 0;
};

// The client-owned record that receives position data (definition 99).
struct TSimPosition {
    double Lat = 0;    // "Plane latitude", degrees
    double Lon = 0;    // "Plane longitude", degrees
    double Alt = 0;    // "Plane altitude", feet
    double AGL = 0;    // "Plane alt above ground", feet
    double Hdg = 0;    // "Plane heading degrees true", degrees
    double IAS = 0;    // "Airspeed indicated", knots
    double Gsp = 0;    // "Ground velocity", knots
    bool Grd = false;  // "Sim on ground"
};

// Chooses the session's French or English texts; computed once from the name of the
// system's default language.
extern const bool& IsFrench;
// The rule behind IsFrench, for any language name: "Français (Suisse)" gives true.
bool IsFrenchLanguageName(const std::string& languageName);

class TVornSimConnect;

// The check box whose window receives SimConnect's notifications (message 0x0411); each
// message fetches one record and hands it to the session's dispatch.
class TvscObj : public ui::CheckBox {
public:
    explicit TvscObj(ui::Control* parent) : ui::CheckBox(parent) {}

    TVornSimConnect* VSC = nullptr;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SimConnectAlert();
};

// The user message SimConnect posts to the session's window for every waiting record.
constexpr UINT SimConnectUserMessage = 0x0411;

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
