// SimConnectExports.cpp: the entry points of our stand-in SimConnect.dll (tests and demo
// only, never shipped). It exports every name the program binds; the eight the program
// calls talk to the stand-in simulator over its pipe, the others answer E_NOTIMPL.
//
// Handles are numbers given out in turn and never reused, so a closed or made-up handle is
// recognised and its calls fail instead of touching freed memory.
#include "ClientConnection.h"
#include "StandInProtocol.h"

#include <map>
#include <memory>
#include <mutex>

using standin::ClientConnection;

namespace {

class HandleTable {
public:
    SimConnectHandle Add(std::shared_ptr<ClientConnection> connection) {
        std::lock_guard lock(mutex_);
        const INT_PTR number = ++lastNumber_;
        connections_[number] = std::move(connection);
        return reinterpret_cast<SimConnectHandle>(number);
    }

    std::shared_ptr<ClientConnection> Find(SimConnectHandle handle) {
        std::lock_guard lock(mutex_);
        const auto found = connections_.find(reinterpret_cast<INT_PTR>(handle));
        return found == connections_.end() ? nullptr : found->second;
    }

    std::shared_ptr<ClientConnection> Remove(SimConnectHandle handle) {
        std::lock_guard lock(mutex_);
        const auto found = connections_.find(reinterpret_cast<INT_PTR>(handle));
        if (found == connections_.end()) return nullptr;
        auto connection = std::move(found->second);
        connections_.erase(found);
        return connection;
    }

private:
    std::mutex mutex_;
    INT_PTR lastNumber_ = 0;
    std::map<INT_PTR, std::shared_ptr<ClientConnection>> connections_;
};

// Never destroyed: connections left open at process exit need no clean-up, and destroying
// them from the loader's exit path could wait on threads that no longer run.
HandleTable& Handles() {
    static HandleTable* const table = new HandleTable;
    return *table;
}

template <typename Call>
HRESULT SendCall(SimConnectHandle handle, Call& call) {
    const auto connection = Handles().Find(handle);
    if (!connection) return E_HANDLE;
    return connection->Send(call) ? S_OK : E_FAIL;
}

}  // namespace

#define STANDIN_EXPORT extern "C" __declspec(dllexport) HRESULT __stdcall

STANDIN_EXPORT SimConnect_Open(SimConnectHandle* phSimConnect, const char* szName, HWND hWnd,
                               DWORD UserEventWin32, HANDLE hEventHandle, DWORD ConfigIndex) {
    if (!phSimConnect) return E_POINTER;
    *phSimConnect = nullptr;
    auto connection = ClientConnection::Open(standin::PipePathFromEnvironment(), szName,
                                             {hWnd, UserEventWin32, hEventHandle}, ConfigIndex);
    if (!connection) return E_FAIL;
    *phSimConnect = Handles().Add(std::move(connection));
    return S_OK;
}

STANDIN_EXPORT SimConnect_Close(SimConnectHandle hSimConnect) {
    const auto connection = Handles().Remove(hSimConnect);
    if (!connection) return E_HANDLE;
    connection->Close();
    return S_OK;
}

STANDIN_EXPORT SimConnect_GetNextDispatch(SimConnectHandle hSimConnect, SIMCONNECT_RECV** ppData,
                                          DWORD* pcbData) {
    if (!ppData) return E_POINTER;
    *ppData = nullptr;
    if (pcbData) *pcbData = 0;
    const auto connection = Handles().Find(hSimConnect);
    if (!connection) return E_HANDLE;
    return connection->NextRecord(ppData, pcbData);
}

STANDIN_EXPORT SimConnect_SubscribeToSystemEvent(SimConnectHandle hSimConnect,
                                                 SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                 const char* SystemEventName) {
    standin::SubscribeCall call{};
    call.header.kind = standin::CallKind::SubscribeToSystemEvent;
    call.eventId = EventID;
    standin::CopyField(call.eventName, SystemEventName);
    return SendCall(hSimConnect, call);
}

STANDIN_EXPORT SimConnect_AddToDataDefinition(SimConnectHandle hSimConnect,
                                              SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                              const char* DatumName, const char* UnitsName,
                                              SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                              DWORD DatumID) {
    standin::AddToDataDefinitionCall call{};
    call.header.kind = standin::CallKind::AddToDataDefinition;
    call.defineId = DefineID;
    standin::CopyField(call.datumName, DatumName);
    standin::CopyField(call.unitsName, UnitsName);
    call.datumType = DatumType;
    call.epsilon = fEpsilon;
    call.datumId = DatumID;
    return SendCall(hSimConnect, call);
}

STANDIN_EXPORT SimConnect_RequestDataOnSimObject(
    SimConnectHandle hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
    SIMCONNECT_DATA_DEFINITION_ID DefineID, SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_PERIOD Period,
    SIMCONNECT_DATA_REQUEST_FLAG Flags, DWORD origin, DWORD interval, DWORD limit) {
    standin::RequestDataCall call{};
    call.header.kind = standin::CallKind::RequestDataOnSimObject;
    call.requestId = RequestID;
    call.defineId = DefineID;
    call.objectId = ObjectID;
    call.period = Period;
    call.flags = Flags;
    call.origin = origin;
    call.interval = interval;
    call.limit = limit;
    return SendCall(hSimConnect, call);
}

STANDIN_EXPORT SimConnect_GetLastSentPacketID(SimConnectHandle hSimConnect, DWORD* pdwSendID) {
    if (!pdwSendID) return E_POINTER;
    *pdwSendID = 0;
    const auto connection = Handles().Find(hSimConnect);
    if (!connection) return E_HANDLE;
    *pdwSendID = connection->LastSentPacketId();
    return S_OK;
}

STANDIN_EXPORT SimConnect_FlightSave(SimConnectHandle hSimConnect, const char* szFileName,
                                     const char* szDescription, DWORD Flags) {
    standin::FlightSaveCall call{};
    call.header.kind = standin::CallKind::FlightSave;
    standin::CopyField(call.fileName, szFileName);
    standin::CopyField(call.description, szDescription);
    call.flags = Flags;
    return SendCall(hSimConnect, call);
}

// The entry points the program binds but never calls. They take no parameters here: no
// caller of this library passes any.
#define STANDIN_NOT_IMPLEMENTED(name) \
    STANDIN_EXPORT name() { return E_NOTIMPL; }

STANDIN_NOT_IMPLEMENTED(SimConnect_MapClientEventToSimEvent)
STANDIN_NOT_IMPLEMENTED(SimConnect_TransmitClientEvent)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetSystemEventState)
STANDIN_NOT_IMPLEMENTED(SimConnect_AddClientEventToNotificationGroup)
STANDIN_NOT_IMPLEMENTED(SimConnect_RemoveClientEvent)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetNotificationGroupPriority)
STANDIN_NOT_IMPLEMENTED(SimConnect_ClearDataDefinition)
STANDIN_NOT_IMPLEMENTED(SimConnect_RequestDataOnSimObjectType)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetDataOnSimObject)
STANDIN_NOT_IMPLEMENTED(SimConnect_MapInputEventToClientEvent)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetInputGroupPriority)
STANDIN_NOT_IMPLEMENTED(SimConnect_RemoveInputEvent)
STANDIN_NOT_IMPLEMENTED(SimConnect_ClearInputGroup)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetInputGroupState)
STANDIN_NOT_IMPLEMENTED(SimConnect_RequestReservedKey)
STANDIN_NOT_IMPLEMENTED(SimConnect_UnsubscribeFromSystemEvent)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherRequestInterpolatedObservation)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherRequestObservationAtStation)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherRequestObservationAtNearestStation)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherCreateStation)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherRemoveStation)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherSetObservation)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherSetModeServer)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherSetModeTheme)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherSetModeGlobal)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherSetModeCustom)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherSetDynamicUpdateRate)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherRequestCloudState)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherCreateThermal)
STANDIN_NOT_IMPLEMENTED(SimConnect_WeatherRemoveThermal)
STANDIN_NOT_IMPLEMENTED(SimConnect_AICreateParkedATCAircraft)
STANDIN_NOT_IMPLEMENTED(SimConnect_AICreateEnrouteATCAircraft)
STANDIN_NOT_IMPLEMENTED(SimConnect_AICreateNonATCAircraft)
STANDIN_NOT_IMPLEMENTED(SimConnect_AICreateSimulatedObject)
STANDIN_NOT_IMPLEMENTED(SimConnect_AIReleaseControl)
STANDIN_NOT_IMPLEMENTED(SimConnect_AIRemoveObject)
STANDIN_NOT_IMPLEMENTED(SimConnect_AISetAircraftFlightPlan)
STANDIN_NOT_IMPLEMENTED(SimConnect_ExecuteMissionAction)
STANDIN_NOT_IMPLEMENTED(SimConnect_RetrieveString)
STANDIN_NOT_IMPLEMENTED(SimConnect_CallDispatch)
STANDIN_NOT_IMPLEMENTED(SimConnect_RequestResponseTimes)
STANDIN_NOT_IMPLEMENTED(SimConnect_InsertString)
STANDIN_NOT_IMPLEMENTED(SimConnect_CameraSetRelative6DOF)
STANDIN_NOT_IMPLEMENTED(SimConnect_MenuAddItem)
STANDIN_NOT_IMPLEMENTED(SimConnect_MenuDeleteItem)
STANDIN_NOT_IMPLEMENTED(SimConnect_MenuAddSubItem)
STANDIN_NOT_IMPLEMENTED(SimConnect_MenuDeleteSubItem)
STANDIN_NOT_IMPLEMENTED(SimConnect_RequestSystemState)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetSystemState)
STANDIN_NOT_IMPLEMENTED(SimConnect_MapClientDataNameToID)
STANDIN_NOT_IMPLEMENTED(SimConnect_CreateClientData)
STANDIN_NOT_IMPLEMENTED(SimConnect_AddToClientDataDefinition)
STANDIN_NOT_IMPLEMENTED(SimConnect_ClearClientDataDefinition)
STANDIN_NOT_IMPLEMENTED(SimConnect_RequestClientData)
STANDIN_NOT_IMPLEMENTED(SimConnect_SetClientData)
STANDIN_NOT_IMPLEMENTED(SimConnect_FlightLoad)
STANDIN_NOT_IMPLEMENTED(SimConnect_FlightPlanLoad)
