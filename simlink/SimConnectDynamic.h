// SimConnectDynamic.h: SimConnect.dll bound at run time. The program is not linked against
// SimConnect, since a machine without the simulator is a normal case: the library is loaded
// when a session starts, each entry point is looked up by name, and the library is unloaded
// when the session ends and again at program end.
//
// The library is looked for as Windows finds side-by-side assemblies, which match versions
// exactly: first the first FSX release's, which the program's manifest names; then the later
// FSX releases', each through an activation context of its own; last any version in the
// system's side-by-side store. Every later library exports the first release's functions
// with the same arguments, and the program uses only those.
//
// One module per process, used from the user-interface thread only.
#pragma once

#include "SimConnectTypes.h"

#include <cstddef>
#include <string>

// The loaded SimConnect library; null while none is loaded.
inline HMODULE SimConnectModule = nullptr;

// Unless a SimConnect library is already loaded, looks for one in the order above and keeps
// the first that loads and exports every operation the program calls (one at most is ever
// loaded). True when one is loaded.
bool EnsureSimConnect();

// The loaded library and how it was found, for the session log; empty while none is loaded.
std::string SimConnectBindingText();

// Unloads any loaded library, then loads fileName and binds its entry points. True when the
// library loaded, even if some entry points are missing (their pointers stay null).
bool LoadSimConnect(const char* fileName);

// Looks every entry point up in SimConnectModule, in binding-table order.
void BindEntryPoints();

// Frees the loaded library, if any, and clears every entry point.
void UnloadSimConnect();

// Sets every entry-point pointer to null.
void ClearEntryPoints();

// The binding table for diagnostics: its size, and per row the entry-point name and the
// address currently bound to it (null when unloaded or absent from the library).
std::size_t SimConnectEntryPointCount();
const char* SimConnectEntryPointName(std::size_t index);
FARPROC SimConnectEntryPointAddress(std::size_t index);

// Signatures of the operations the program calls. All SimConnect operations are stdcall and
// return an HRESULT: success when not negative.
using SimConnect_OpenProc = HRESULT(__stdcall*)(SimConnectHandle* phSimConnect, const char* szName,
                                                HWND hWnd, DWORD UserEventWin32,
                                                HANDLE hEventHandle, DWORD ConfigIndex);
using SimConnect_CloseProc = HRESULT(__stdcall*)(SimConnectHandle hSimConnect);
using SimConnect_GetNextDispatchProc = HRESULT(__stdcall*)(SimConnectHandle hSimConnect,
                                                           SIMCONNECT_RECV** ppData,
                                                           DWORD* pcbData);
using SimConnect_SubscribeToSystemEventProc = HRESULT(__stdcall*)(
    SimConnectHandle hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID, const char* SystemEventName);
using SimConnect_AddToDataDefinitionProc = HRESULT(__stdcall*)(
    SimConnectHandle hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID, const char* DatumName,
    const char* UnitsName, SIMCONNECT_DATATYPE DatumType, float fEpsilon, DWORD DatumID);
using SimConnect_RequestDataOnSimObjectProc = HRESULT(__stdcall*)(
    SimConnectHandle hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
    SIMCONNECT_DATA_DEFINITION_ID DefineID, SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_PERIOD Period,
    SIMCONNECT_DATA_REQUEST_FLAG Flags, DWORD origin, DWORD interval, DWORD limit);
using SimConnect_GetLastSentPacketIDProc = HRESULT(__stdcall*)(SimConnectHandle hSimConnect,
                                                               DWORD* pdwSendID);
using SimConnect_FlightSaveProc = HRESULT(__stdcall*)(SimConnectHandle hSimConnect,
                                                      const char* szFileName,
                                                      const char* szDescription, DWORD Flags);

// Calls an entry point through its pointer when it is bound. True when the call was made
// and succeeded; an unbound entry point (library unloaded, or lacking it) counts as failed.
template <typename Procedure, typename... Arguments>
bool CallIfBound(Procedure procedure, Arguments... arguments) {
    return procedure != nullptr && procedure(arguments...) >= 0;
}

// One pointer per entry point, in binding-table order; null while unloaded or absent from
// the library, so check before calling. The operations the program never calls keep the
// address as GetProcAddress gives it: their parameter lists are not declared here.
inline FARPROC SimConnect_MapClientEventToSimEvent = nullptr;
inline FARPROC SimConnect_TransmitClientEvent = nullptr;
inline FARPROC SimConnect_SetSystemEventState = nullptr;
inline FARPROC SimConnect_AddClientEventToNotificationGroup = nullptr;
inline FARPROC SimConnect_RemoveClientEvent = nullptr;
inline FARPROC SimConnect_SetNotificationGroupPriority = nullptr;
inline SimConnect_AddToDataDefinitionProc SimConnect_AddToDataDefinition = nullptr;
inline FARPROC SimConnect_ClearDataDefinition = nullptr;
inline SimConnect_RequestDataOnSimObjectProc SimConnect_RequestDataOnSimObject = nullptr;
inline FARPROC SimConnect_RequestDataOnSimObjectType = nullptr;
inline FARPROC SimConnect_SetDataOnSimObject = nullptr;
inline FARPROC SimConnect_MapInputEventToClientEvent = nullptr;
inline FARPROC SimConnect_SetInputGroupPriority = nullptr;
inline FARPROC SimConnect_RemoveInputEvent = nullptr;
inline FARPROC SimConnect_ClearInputGroup = nullptr;
inline FARPROC SimConnect_SetInputGroupState = nullptr;
inline FARPROC SimConnect_RequestReservedKey = nullptr;
inline SimConnect_SubscribeToSystemEventProc SimConnect_SubscribeToSystemEvent = nullptr;
inline FARPROC SimConnect_UnsubscribeFromSystemEvent = nullptr;
inline FARPROC SimConnect_WeatherRequestInterpolatedObservation = nullptr;
inline FARPROC SimConnect_WeatherRequestObservationAtStation = nullptr;
inline FARPROC SimConnect_WeatherRequestObservationAtNearestStation = nullptr;
inline FARPROC SimConnect_WeatherCreateStation = nullptr;
inline FARPROC SimConnect_WeatherRemoveStation = nullptr;
inline FARPROC SimConnect_WeatherSetObservation = nullptr;
inline FARPROC SimConnect_WeatherSetModeServer = nullptr;
inline FARPROC SimConnect_WeatherSetModeTheme = nullptr;
inline FARPROC SimConnect_WeatherSetModeGlobal = nullptr;
inline FARPROC SimConnect_WeatherSetModeCustom = nullptr;
inline FARPROC SimConnect_WeatherSetDynamicUpdateRate = nullptr;
inline FARPROC SimConnect_WeatherRequestCloudState = nullptr;
inline FARPROC SimConnect_WeatherCreateThermal = nullptr;
inline FARPROC SimConnect_WeatherRemoveThermal = nullptr;
inline FARPROC SimConnect_AICreateParkedATCAircraft = nullptr;
inline FARPROC SimConnect_AICreateEnrouteATCAircraft = nullptr;
inline FARPROC SimConnect_AICreateNonATCAircraft = nullptr;
inline FARPROC SimConnect_AICreateSimulatedObject = nullptr;
inline FARPROC SimConnect_AIReleaseControl = nullptr;
inline FARPROC SimConnect_AIRemoveObject = nullptr;
inline FARPROC SimConnect_AISetAircraftFlightPlan = nullptr;
inline FARPROC SimConnect_ExecuteMissionAction = nullptr;
inline SimConnect_CloseProc SimConnect_Close = nullptr;
inline FARPROC SimConnect_RetrieveString = nullptr;
inline SimConnect_GetLastSentPacketIDProc SimConnect_GetLastSentPacketID = nullptr;
inline SimConnect_OpenProc SimConnect_Open = nullptr;
inline FARPROC SimConnect_CallDispatch = nullptr;
inline SimConnect_GetNextDispatchProc SimConnect_GetNextDispatch = nullptr;
inline FARPROC SimConnect_RequestResponseTimes = nullptr;
inline FARPROC SimConnect_InsertString = nullptr;
inline FARPROC SimConnect_CameraSetRelative6DOF = nullptr;
inline FARPROC SimConnect_MenuAddItem = nullptr;
inline FARPROC SimConnect_MenuDeleteItem = nullptr;
inline FARPROC SimConnect_MenuAddSubItem = nullptr;
inline FARPROC SimConnect_MenuDeleteSubItem = nullptr;
inline FARPROC SimConnect_RequestSystemState = nullptr;
inline FARPROC SimConnect_SetSystemState = nullptr;
inline FARPROC SimConnect_MapClientDataNameToID = nullptr;
inline FARPROC SimConnect_CreateClientData = nullptr;
inline FARPROC SimConnect_AddToClientDataDefinition = nullptr;
inline FARPROC SimConnect_ClearClientDataDefinition = nullptr;
inline FARPROC SimConnect_RequestClientData = nullptr;
inline FARPROC SimConnect_SetClientData = nullptr;
inline FARPROC SimConnect_FlightLoad = nullptr;
inline SimConnect_FlightSaveProc SimConnect_FlightSave = nullptr;
inline FARPROC SimConnect_FlightPlanLoad = nullptr;
