// FakeSimConnectScript.cpp: a stand-in SimConnect library that a test drives. It exports
// the eight operations the session calls and writes down every call with its arguments, as
// one line of text; it hands out the records the test queues, one per GetNextDispatch, and
// announces each queued record as SimConnect does: it sets the event given to Open, and
// posts the user message given to Open to the window given to Open. The session calls it
// from its link thread and the test from its own: every entry point takes the script's lock.
// Built several times: FAKE_LACKS_<OPERATION> leaves an operation out of the exports, as an
// old or damaged library might. Test-only, never shipped.
#include "FakeSimConnectScript.h"
#include "SimConnectTypes.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct QueuedRecord {
    std::vector<unsigned char> bytes;
    DWORD reportedSize;
    bool post;            // announce it with the user message
    bool posted = false;  // announced already
};

// The library's whole state; it lives as long as the library stays loaded.
struct Script {
    std::vector<std::string> calls;
    std::deque<QueuedRecord> queued;
    std::vector<unsigned char> current;  // the record handed out last, valid until the next
    HRESULT openAnswer = S_OK;
    HRESULT lostWith = S_OK;  // once the simulator is gone: what GetNextDispatch answers
    bool open = false;
    HWND window = nullptr;
    DWORD userMessage = 0;
    HANDLE event = nullptr;
    DWORD lastPacketId = 0;
};

Script script;
std::recursive_mutex scriptMutex;
#define SCRIPT_LOCK const std::lock_guard<std::recursive_mutex> lock(scriptMutex)

// Announces a record to the window given to Open, once, as soon as there is one.
void Announce(QueuedRecord& record) {
    if (!record.post || record.posted || !script.open) return;
    if (script.event) SetEvent(script.event);
    if (script.window) PostMessageA(script.window, script.userMessage, 0, 0);
    record.posted = true;
}

// "h" for the handle the last Open gave, else its value.
std::string HandleText(SimConnectHandle handle) {
    if (script.open && handle == FakeScriptHandle) return "h";
    char text[32];
    std::snprintf(text, sizeof text, "%p", handle);
    return text;
}

std::string Text(const char* text) { return text ? text : "null"; }

[[maybe_unused]] std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// Writes down a call that sends a packet to the simulator, and numbers that packet.
void NoteSent(const std::string& call) {
    script.calls.push_back(call);
    ++script.lastPacketId;
}

}  // namespace

#define FAKE_EXPORT extern "C" __declspec(dllexport) HRESULT __stdcall
#define FAKE_CONTROL extern "C" __declspec(dllexport)

#ifndef FAKE_LACKS_OPEN
FAKE_EXPORT SimConnect_Open(SimConnectHandle* phSimConnect, const char* szName, HWND hWnd,
                            DWORD UserEventWin32, HANDLE hEventHandle, DWORD ConfigIndex) {
    SCRIPT_LOCK;
    NoteSent("Open(\"" + Text(szName) + "\", " + std::to_string(UserEventWin32) + ", " +
             (hEventHandle ? "event" : "0") + ", " + std::to_string(ConfigIndex) + ")");
    if (script.openAnswer < 0) return script.openAnswer;
    *phSimConnect = FakeScriptHandle;
    script.open = true;
    script.lostWith = S_OK;
    script.window = hWnd;
    script.userMessage = UserEventWin32;
    script.event = hEventHandle;
    for (QueuedRecord& record : script.queued)
        Announce(record);
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_CLOSE
FAKE_EXPORT SimConnect_Close(SimConnectHandle hSimConnect) {
    SCRIPT_LOCK;
    script.calls.push_back("Close(" + HandleText(hSimConnect) + ")");
    script.open = false;
    script.lostWith = S_OK;
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_DISPATCH
FAKE_EXPORT SimConnect_GetNextDispatch(SimConnectHandle hSimConnect, SIMCONNECT_RECV** ppData,
                                       DWORD* pcbData) {
    SCRIPT_LOCK;
    script.calls.push_back("GetNextDispatch(" + HandleText(hSimConnect) + ")");
    if (script.queued.empty()) return FAILED(script.lostWith) ? script.lostWith : E_FAIL;
    script.current = std::move(script.queued.front().bytes);
    *pcbData = script.queued.front().reportedSize;
    script.queued.pop_front();
    // An empty record still gets an address: a header-sized, zeroed buffer.
    if (script.current.size() < sizeof(SIMCONNECT_RECV))
        script.current.resize(sizeof(SIMCONNECT_RECV));
    *ppData = reinterpret_cast<SIMCONNECT_RECV*>(script.current.data());
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_SUBSCRIBE
FAKE_EXPORT SimConnect_SubscribeToSystemEvent(SimConnectHandle hSimConnect,
                                              SIMCONNECT_CLIENT_EVENT_ID EventID,
                                              const char* SystemEventName) {
    SCRIPT_LOCK;
    NoteSent("Subscribe(" + HandleText(hSimConnect) + ", " + std::to_string(EventID) + ", " +
             Text(SystemEventName) + ")");
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_DEFINITION
FAKE_EXPORT SimConnect_AddToDataDefinition(SimConnectHandle hSimConnect,
                                           SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                           const char* DatumName, const char* UnitsName,
                                           SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                           DWORD DatumID) {
    SCRIPT_LOCK;
    NoteSent("AddToDataDefinition(" + HandleText(hSimConnect) + ", " + std::to_string(DefineID) +
             ", " + Text(DatumName) + ", " + Text(UnitsName) + ", " + std::to_string(DatumType) +
             ", " + Number(fEpsilon) + ", " + std::to_string(LONG(DatumID)) + ")");
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_REQUEST
FAKE_EXPORT SimConnect_RequestDataOnSimObject(
    SimConnectHandle hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
    SIMCONNECT_DATA_DEFINITION_ID DefineID, SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_PERIOD Period,
    SIMCONNECT_DATA_REQUEST_FLAG Flags, DWORD origin, DWORD interval, DWORD limit) {
    SCRIPT_LOCK;
    NoteSent("RequestDataOnSimObject(" + HandleText(hSimConnect) + ", " +
             std::to_string(RequestID) + ", " + std::to_string(DefineID) + ", " +
             std::to_string(ObjectID) + ", " + std::to_string(Period) + ", " +
             std::to_string(Flags) + ", " + std::to_string(origin) + ", " +
             std::to_string(interval) + ", " + std::to_string(limit) + ")");
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_PACKET_ID
FAKE_EXPORT SimConnect_GetLastSentPacketID(SimConnectHandle hSimConnect, DWORD* pdwSendID) {
    SCRIPT_LOCK;
    script.calls.push_back("GetLastSentPacketID(" + HandleText(hSimConnect) + ")");
    *pdwSendID = script.lastPacketId;
    return S_OK;
}
#endif

#ifndef FAKE_LACKS_FLIGHT_SAVE
FAKE_EXPORT SimConnect_FlightSave(SimConnectHandle hSimConnect, const char* szFileName,
                                  const char* szDescription, DWORD Flags) {
    SCRIPT_LOCK;
    NoteSent("FlightSave(" + HandleText(hSimConnect) + ", " + Text(szFileName) + ", " +
             Text(szDescription) + ", " + std::to_string(Flags) + ")");
    return S_OK;
}
#endif

// The test's side.

FAKE_CONTROL void FakeScript_Reset() {
    SCRIPT_LOCK;
    script = Script{};
}

FAKE_CONTROL void FakeScript_SetOpenAnswer(HRESULT answer) {
    SCRIPT_LOCK;
    script.openAnswer = answer;
}

FAKE_CONTROL void FakeScript_QueueRecord(const void* bytes, DWORD size, DWORD reportedSize,
                                         BOOL post) {
    SCRIPT_LOCK;
    const auto* first = static_cast<const unsigned char*>(bytes);
    script.queued.push_back(
        {std::vector<unsigned char>(first, first + size), reportedSize, post != FALSE});
    Announce(script.queued.back());
}

FAKE_CONTROL void FakeScript_LoseSimulator(HRESULT status) {
    SCRIPT_LOCK;
    // As the real library does when its pipe breaks: one notification, then the failure
    // from every fetch until the connection is closed.
    script.lostWith = status;
    if (!script.open) return;
    if (script.event) SetEvent(script.event);
    if (script.window) PostMessageA(script.window, script.userMessage, 0, 0);
}

// Announces a record that is not there (the session must find nothing waiting).
FAKE_CONTROL void FakeScript_AnnounceNothing() {
    SCRIPT_LOCK;
    if (!script.open) return;
    if (script.event) SetEvent(script.event);
    if (script.window) PostMessageA(script.window, script.userMessage, 0, 0);
}

// The event given to the last successful Open.
FAKE_CONTROL HANDLE FakeScript_Event() {
    SCRIPT_LOCK;
    return script.event;
}

FAKE_CONTROL DWORD FakeScript_QueuedRecords() {
    SCRIPT_LOCK;
    return DWORD(script.queued.size());
}

FAKE_CONTROL HWND FakeScript_Window() {
    SCRIPT_LOCK;
    return script.window;
}

FAKE_CONTROL DWORD FakeScript_CallCount() {
    SCRIPT_LOCK;
    return DWORD(script.calls.size());
}

// Copies call index (NUL-terminated, cut to bufferSize) and returns its full length.
FAKE_CONTROL DWORD FakeScript_Call(DWORD index, char* buffer, DWORD bufferSize) {
    SCRIPT_LOCK;
    if (index >= script.calls.size()) return 0;
    const std::string& call = script.calls[index];
    if (bufferSize > 0) {
        const std::size_t n = std::min<std::size_t>(call.size(), bufferSize - 1);
        call.copy(buffer, n);
        buffer[n] = '\0';
    }
    return DWORD(call.size());
}
