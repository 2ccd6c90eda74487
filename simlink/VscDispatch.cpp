// VscDispatch.cpp: the session's message window and what each received record does. Every
// 0x0411 message fetches one record; its decoding (SimConnectRecord) becomes the session's
// state changes, a log line and at most one alert for the client, in that order.
#include "SimConnectDynamic.h"
#include "VornSimConnect.h"
#include "VscMessageWindow.h"

#include <cstdio>

namespace {

constexpr std::uint32_t pauseEvent = sce_Pause;
constexpr std::uint32_t simEvent = sce_Sim;
constexpr std::uint32_t viewEvent = sce_View;
// The value of a View event in the virtual cockpit.
constexpr std::uint32_t virtualCockpitView = 2;
constexpr std::uint32_t framesDefinition = 94;
constexpr std::uint32_t positionDefinition = 99;
constexpr std::size_t positionValues = 8;

// A synthesised key stroke, to whichever window has the keyboard focus.
void PressKey(std::uint8_t key) { keybd_event(key, 0, 0, 0); }
void ReleaseKey(std::uint8_t key) { keybd_event(key, 0, KEYEVENTF_KEYUP, 0); }
void StrikeKey(std::uint8_t key) {
    PressKey(key);
    ReleaseKey(key);
}

}  // namespace

LRESULT TvscObj::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == SimConnectUserMessage) {
        SimConnectAlert();
        return 0;
    }
    return ui::CheckBox::HandleMessage(message, wParam, lParam);
}

void TvscObj::SimConnectAlert() {
    TVornSimConnect* session = VSC;
    if (!session || !SimConnect_GetNextDispatch) return;
    SIMCONNECT_RECV* received = nullptr;
    DWORD reportedSize = 0;
    const HRESULT status = SimConnect_GetNextDispatch(session->FHandle, &received, &reportedSize);
    if (FAILED(status)) {
        // E_FAIL: nothing waiting. Any other failure: the library lost its simulator (a
        // simulator that crashes or is killed sends no QUIT; its pipe breaks instead).
        if (status != E_FAIL && session->FHandle) session->ApplyLostConnection(status);
        return;
    }
    // The record is read no further than the size reported with it: a record reported
    // empty is too short for even its header.
    if (received) session->Apply(DecodeSimConnectRecord(received, reportedSize));
}

void TVornSimConnect::Apply(const ReceivedRecord& record) {
    if (const auto* exception = std::get_if<ReceivedException>(&record)) {
        const std::string text = ExceptionText(*exception);
        Log(text);
        Alert(vsca_Message, text);
    } else if (const auto* open = std::get_if<ReceivedOpen>(&record)) {
        ApplyOpen(*open);
    } else if (std::holds_alternative<ReceivedQuit>(record)) {
        ApplyQuit();
    } else if (const auto* event = std::get_if<ReceivedEvent>(&record)) {
        ApplyEvent(*event);
    } else if (const auto* data = std::get_if<ReceivedData>(&record)) {
        ApplyData(*data);
    } else if (const auto* other = std::get_if<ReceivedOther>(&record)) {
        const std::string name = SimConnectRecvIdName(other->kind);
        Log(name);
        Alert(vsca_Message, name);
    }
    // An unreadable record is ignored: it changes nothing and raises nothing.
}

void TVornSimConnect::ApplyOpen(const ReceivedOpen& open) {
    const std::string version = VersionText(open);
    Log(version);
    Alert(vsca_Opened, version);
    SetUpConnection();
}

void TVornSimConnect::ApplyQuit() { EndConnection(SimConnectRecvIdName(SIMCONNECT_RECV_ID_QUIT)); }

void TVornSimConnect::ApplyLostConnection(HRESULT status) {
    char text[32];
    std::snprintf(text, sizeof text, "GetNextDispatch : 0x%08lX",
                  static_cast<unsigned long>(status));
    EndConnection(text);
}

void TVornSimConnect::EndConnection(const std::string& logLine) {
    Log(logLine);
    FConnected = false;
    CloseConnection();
    Alert(vsca_Closed);
    FOpenPending = true;  // the timer tries again from its next tick
}

void TVornSimConnect::ApplyEvent(const ReceivedEvent& event) {
    Log(std::string(SimConnectEventMemberName(event.eventId)) + " : " + std::to_string(event.data));
    switch (event.eventId) {
        case pauseEvent:
            FPaused = event.data != 0;
            if (FEvents.Contains(sce_Pause)) Alert(vsca_Pause, FPaused);
            break;
        case simEvent:
            FSimRunning = event.data != 0;
            if (FEvents.Contains(sce_Sim)) Alert(vsca_Sim, FSimRunning);
            break;
        case viewEvent:
            ApplyView(event.data);
            break;
        default:
            if (FEvents.Contains(event.eventId))
                Alert(vsca_Event, TvscVariant::Array{event.eventId, event.data});
            break;
    }
}

void TVornSimConnect::ApplyView(std::uint32_t value) {
    const bool inCockpit = value == virtualCockpitView;
    if (inCockpit != FInCockpit && FViewKey != 0) {
        ReleaseKey(VK_SHIFT);
        StrikeKey(FViewKey);
    }
    FInCockpit = inCockpit;
    if (FInCockpit && FCockpitKey != 0) StrikeKey(FCockpitKey);
    if (FEvents.Contains(sce_View)) Alert(vsca_Event, TvscVariant::Array{viewEvent, value});
}

void TVornSimConnect::ApplyData(const ReceivedData& data) {
    if (data.defineId == framesDefinition) {
        // The record's arrival is the measurement; its value is not used.
        Alert(vsca_Frames, std::uint8_t(0));
    } else if (data.defineId == positionDefinition) {
        // A position record without its eight values is too short for its kind: ignored.
        if (data.values.size() < positionValues) return;
        if (FPosition) {
            FPosition->Lat = data.values[0];
            FPosition->Lon = data.values[1];
            FPosition->Alt = data.values[2];
            FPosition->AGL = data.values[3];
            FPosition->Hdg = data.values[4];
            FPosition->IAS = data.values[5];
            FPosition->Gsp = data.values[6];
            FPosition->Grd = data.values[7] != 0;
        }
        Log("Position");
        Alert(vsca_Position);
    } else {
        Log(SimConnectRecvIdName(SIMCONNECT_RECV_ID_SIMOBJECT_DATA));
        TvscVariant::Array elements{data.defineId};
        elements.insert(elements.end(), data.values.begin(), data.values.end());
        Alert(vsca_DataSetReady, elements);
    }
}

void TVornSimConnect::Alert(TvscAlert alert, const TvscVariant& data) {
    if (!FCallback.IsEmpty()) FCallback(alert, data);
}
