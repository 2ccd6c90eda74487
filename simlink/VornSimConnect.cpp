// VornSimConnect.cpp: the session's life (creation, the once-a-second connection attempts,
// the end) and what it sends to SimConnect: subscriptions, data definitions and requests.
// The received records are handled in VscDispatch.cpp, the log and the flight save in
// SessionLog.cpp.
#include "VornSimConnect.h"

#include "SimConnectDynamic.h"

#include <stdexcept>

namespace {

constexpr SIMCONNECT_DATA_REQUEST_ID requestId = 0;
constexpr SIMCONNECT_DATA_DEFINITION_ID positionDefinition = 99;
constexpr SIMCONNECT_DATA_DEFINITION_ID framesDefinition = 94;

// Where the session's two controls stand on the client's form, from its right edge.
constexpr int logListWidth = 400;
constexpr int logListHeight = 200;
constexpr int logListTop = 24;
constexpr int msgBoxSize = 16;

// One datum of the data definitions declared at each connection. The epsilon is one of
// the session's settings, or 0 when none is named.
struct Datum {
    SIMCONNECT_DATA_DEFINITION_ID definition;
    const char* name;
    const char* units;
    float TVornSimConnect::*epsilon;
    const char* logLine;  // written after the call; null for none
    SIMCONNECT_DATATYPE type = SIMCONNECT_DATATYPE_FLOAT64;
};

// In the order they are declared: the position, the frame count, then two definitions
// that are declared and never requested.
const Datum dataDefinitions[] = {
    {99, "Plane latitude", "degrees", &TVornSimConnect::FEpsLatLon, "AddToDataDef Lat"},
    {99, "Plane longitude", "degrees", &TVornSimConnect::FEpsLatLon, "AddToDataDef Lon"},
    {99, "Plane altitude", "feet", &TVornSimConnect::FEpsAlt, "AddToDataDef Alt"},
    {99, "Plane alt above ground", "feet", &TVornSimConnect::FEpsAlt, "AddToDataDef AGL"},
    {99, "Plane heading degrees true", "degrees", &TVornSimConnect::FEpsHdg, "AddToDataDef Hdg"},
    {99, "Airspeed indicated", "knots", &TVornSimConnect::FEpsSpeed, "AddToDataDef IAS"},
    {99, "Ground velocity", "knots", &TVornSimConnect::FEpsSpeed, "AddToDataDef Gsp"},
    {99, "Sim on ground", "bool", nullptr, "AddToDataDef Grd"},
    {94, "Ground velocity", "knots", nullptr, nullptr},
    {97, "Plane latitude", "degrees", nullptr, nullptr},
    {97, "Plane longitude", "degrees", nullptr, nullptr},
    {96, "Initial Position", nullptr, nullptr, "AddToDataDef dInitPosition",
     SIMCONNECT_DATATYPE_INITPOSITION},
};

std::string LibraryMissingText() {
    return IsFrench ? "(TVornSimConnect.Create) SimConnect.dll pas trouvée. Elle est "
                      "normalement installée par FSX."
                    : "(TVornSimConnect.Create) SimConnect.dll not found.";
}

}  // namespace

TVornSimConnect::TVornSimConnect(ui::Form* AOwner, TvscAlertProc Callback, bool AutoOpen,
                                 bool ShowBox, bool ShowLog) {
    // The fields start at their creation values: no connection, no event, no key.
    try {
        if (!EnsureSimConnect()) throw std::runtime_error(LibraryMissingText());
        if (Callback.IsEmpty())
            throw std::runtime_error(
                "(TVornSimConnect.Create) Invalid CallBack procedure parameter.");
        if (!AOwner) throw std::runtime_error("(TVornSimConnect.Create) Invalid AOwner parameter.");

        FConnected = false;
        FSaveEvery = 0;
        FPaused = true;
        FSimRunning = false;
        FPositionOn = false;
        FPosition = nullptr;

        FTimer = std::make_unique<ui::Timer>();
        FTimer->SetInterval(1000);
        FTimer->OnTimer = [this] { Notify(FTimer.get()); };

        FLogList = std::make_unique<ui::ListBox>(AOwner);
        FLogList->SetVisible(false);
        FLogList->SetBounds(AOwner->ClientWidth() - logListWidth, logListTop, logListWidth,
                            logListHeight);
        FLogList->SetAnchors(ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right);
        FLogList->SetColor(ui::clSkyBlue);
        FLogList->SetVisible(ShowLog);

        FMsgBox = std::make_unique<TvscObj>(AOwner);
        FMsgBox->VSC = this;
        FMsgBox->SetBounds(AOwner->ClientWidth() - msgBoxSize, 0, msgBoxSize, msgBoxSize);
        FMsgBox->OnClick = [this](ui::Control*) { Notify(FMsgBox.get()); };
        FMsgBox->SetVisible(ShowBox);
        FMsgBox->SetAnchors(ui::Anchors::Top | ui::Anchors::Right);
        FMsgBox->SetChecked(ShowLog);  // as a click: shows the log and starts it
        Log(SimConnectBindingText());

        FCallback = Callback;
        FAutoOpen = AutoOpen;
        if (FAutoOpen) FOpenPending = true;

        FTimer->SetEnabled(true);
    } catch (...) {
        End();
        throw;
    }
}

TVornSimConnect::~TVornSimConnect() { End(); }

void TVornSimConnect::End() {
    FTimer.reset();
    CloseConnection();
    UnloadSimConnect();
    FLogList.reset();
    FMsgBox.reset();
}

void TVornSimConnect::CloseConnection() {
    if (FHandle) {
        // Ending the session must not fail on the way out.
        try {
            CallIfBound(SimConnect_Close, FHandle);
        } catch (...) {
        }
    }
    FHandle = nullptr;
}

void TVornSimConnect::Notify(const void* Sender) {
    if (FMsgBox && Sender == FMsgBox.get()) {
        ShowLog(FMsgBox->Checked());
        return;
    }
    if (!FTimer || Sender != FTimer.get()) return;

    FTimer->SetEnabled(false);
    if (FOpenPending) OpenConnection();
    if (FHandle && FSaveOn && !FPaused && FSimRunning) SaveFlightStep();
    FTimer->SetEnabled(true);
}

void TVornSimConnect::OpenConnection() {
    SimConnectHandle handle = nullptr;
    if (CallIfBound(SimConnect_Open, &handle, "", FMsgBox->Handle(), DWORD(SimConnectUserMessage),
                    HANDLE(nullptr), DWORD(0))) {
        FHandle = handle;
        LogWithID("Open");
        FOpenPending = false;
    } else {
        FOpenPending = true;  // the next tick tries again
    }
}

void TVornSimConnect::SetUpConnection() {
    FConnected = true;

    for (std::uint32_t event = 0; event < SimConnectEventCount; ++event) {
        if (FEvents.Contains(event))
            SubscribeSystemEvent(event,
                                 std::string("Subscribe ") + SimConnectSystemEventName(event));
    }
    // The session follows the pause and the simulation state whether or not the client
    // asked for their alerts, and watches the view when it has a key to send.
    if (!FEvents.Contains(sce_Sim))
        SubscribeSystemEvent(sce_Sim,
                             std::string("Subscribe ") + SimConnectEventMemberName(sce_Sim));
    if (!FEvents.Contains(sce_Pause))
        SubscribeSystemEvent(sce_Pause,
                             std::string("Subscribe ") + SimConnectEventMemberName(sce_Pause));
    if (FViewKey != 0 && !FEvents.Contains(sce_View))
        SubscribeSystemEvent(sce_View,
                             std::string("Subscribe ") + SimConnectEventMemberName(sce_View));

    for (const Datum& datum : dataDefinitions) {
        CallIfBound(SimConnect_AddToDataDefinition, FHandle, datum.definition, datum.name,
                    datum.units, datum.type, datum.epsilon ? this->*datum.epsilon : 0.0f,
                    SIMCONNECT_UNUSED);
        if (datum.logLine) LogWithID(datum.logLine);
    }

    SendPositionRequest();
    SendFramesRequest();
}

void TVornSimConnect::SubscribeSystemEvent(std::uint32_t event, const std::string& logLine) {
    CallIfBound(SimConnect_SubscribeToSystemEvent, FHandle, SIMCONNECT_CLIENT_EVENT_ID(event),
                SimConnectSystemEventName(event));
    LogWithID(logLine);
}

void TVornSimConnect::SendFramesRequest() {
    if (!FConnected || FFramesInterval == 0) return;
    // SimConnect's interval counts the periods skipped between two records (0: every
    // frame), so a record every N frames is interval N - 1.
    const DWORD skippedFrames = DWORD(FFramesInterval) - 1;
    CallIfBound(SimConnect_RequestDataOnSimObject, FHandle, requestId, framesDefinition,
                SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_VISUAL_FRAME,
                SIMCONNECT_DATA_REQUEST_FLAG(0), DWORD(0), skippedFrames, DWORD(0));
    LogWithID("RequestDataOnSimObject");
}

void TVornSimConnect::SendPositionRequest() {
    if (!FConnected || !FPositionOn) return;
    const SIMCONNECT_PERIOD period =
        FPositionPerFrame == 1 ? SIMCONNECT_PERIOD_VISUAL_FRAME : SIMCONNECT_PERIOD_SECOND;
    CallIfBound(SimConnect_RequestDataOnSimObject, FHandle, requestId, positionDefinition,
                SIMCONNECT_OBJECT_ID_USER, period, SIMCONNECT_DATA_REQUEST_FLAG(0), DWORD(0),
                DWORD(FPositionInterval), DWORD(0));
    LogWithID("RequestDataOnSimObject");
}

void TVornSimConnect::RequestFrames(std::int32_t Interval) {
    FFramesInterval = Interval;
    if (Interval != 0) {
        SendFramesRequest();
    } else if (FHandle) {
        CallIfBound(SimConnect_RequestDataOnSimObject, FHandle, requestId, framesDefinition,
                    SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_NEVER,
                    SIMCONNECT_DATA_REQUEST_FLAG(0), DWORD(0), DWORD(0), DWORD(0));
        LogWithID("RequestFrames annulé");
    }
}

void TVornSimConnect::SubScribe(TSimConnectEvent Event) {
    if (FEvents.Contains(Event)) return;
    FEvents.Include(Event);
    // Before the connection is set up, SetUpConnection subscribes every event of the set;
    // Pause and Sim it subscribes on every connection anyway.
    if (FHandle && FConnected && Event != sce_Pause && Event != sce_Sim) {
        CallIfBound(SimConnect_SubscribeToSystemEvent, FHandle, SIMCONNECT_CLIENT_EVENT_ID(Event),
                    SimConnectSystemEventName(Event));
        LogWithID(std::string("SubScribe ") + SimConnectEventMemberName(Event));
    }
}

void TVornSimConnect::SubScribeSet(TSimConnectEvents Events) {
    for (std::uint32_t event = 0; event < SimConnectEventCount; ++event) {
        if (Events.Contains(event)) SubScribe(TSimConnectEvent(event));
    }
}
