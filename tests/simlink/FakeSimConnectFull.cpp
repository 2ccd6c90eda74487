// FakeSimConnectFull.cpp: a stand-in SimConnect library for the tests, exporting all 65
// entry points. The eight the program calls take their real parameters and answer with
// their own FakeAnswer; the others take none and do nothing. Never shipped.
#include "FakeSimConnect.h"
#include "SimConnectTypes.h"

// When freed with FreeLibrary (not merely dropped at process exit), creates the file named by
// FakeUnloadMarkVariable, if set: lets a test see that a process unloaded it on its way out.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Windows passes a null reserved on detach when the library is freed, and a non-null one when
    // the process is ending.
    const bool freedByFreeLibrary = reason == DLL_PROCESS_DETACH && reserved == nullptr;
    char markFile[MAX_PATH] = {};
    // The variable is looked up only on such a detach. A result of 0 means it is unset or empty,
    // and then no file is made.
    if (freedByFreeLibrary &&
        GetEnvironmentVariableA(FakeUnloadMarkVariable, markFile, MAX_PATH) > 0) {
        // The file stays empty, since its existence is the whole message. CREATE_ALWAYS also
        // accepts a mark left by an earlier run, so a test has to remove an old one before it can
        // rely on this.
        HANDLE file = CreateFileA(markFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        // A mark that cannot be created is passed over silently; the test then sees no file.
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
    // The result counts only on process attach, where FALSE would make the load fail.
    return TRUE;
}

// extern "C" keeps C++ mangling off the names, so that they can be looked up by name. With
// __stdcall the callee removes the arguments on 32-bit x86, so the parameter list of a function
// that is really called must match its caller's.
#define FAKE_EXPORT extern "C" __declspec(dllexport) HRESULT __stdcall

// Hands out 0x1111 where the partial library gives 0x2222, so the handle alone shows which library
// was reached. The other arguments are ignored, and no connection is made.
FAKE_EXPORT SimConnect_Open(SimConnectHandle* phSimConnect, const char*, HWND, DWORD, HANDLE,
                            DWORD) {
    *phSimConnect = FakeFullHandle;
    // FakeOpenAnswer is 101 and the answers after it count up to 108. All are positive, so
    // SUCCEEDED holds for them, yet none equals S_OK.
    return FakeOpenAnswer;
}

// Keeps no state, so it gives the same answer for any handle, however often it is called.
FAKE_EXPORT SimConnect_Close(SimConnectHandle) { return FakeCloseAnswer; }

// Clears both outputs, so a caller gets a null message of size 0 along with a success code, never
// a leftover pointer.
FAKE_EXPORT SimConnect_GetNextDispatch(SimConnectHandle, SIMCONNECT_RECV** ppData, DWORD* pcbData) {
    *ppData = nullptr;
    *pcbData = 0;
    return FakeGetNextDispatchAnswer;
}

FAKE_EXPORT SimConnect_SubscribeToSystemEvent(SimConnectHandle, SIMCONNECT_CLIENT_EVENT_ID,
                                              const char*) {
    // The event is not recorded, and nothing is ever delivered for it.
    return FakeSubscribeToSystemEventAnswer;
}

FAKE_EXPORT SimConnect_AddToDataDefinition(SimConnectHandle, SIMCONNECT_DATA_DEFINITION_ID,
                                           const char*, const char*, SIMCONNECT_DATATYPE, float,
                                           DWORD) {
    // Differs from the answer of the data request below (105 against 106), so a pointer bound to
    // the wrong one of the two shows up.
    return FakeAddToDataDefinitionAnswer;
}

// Nine parameters, the longest list here, and so the one where a mismatch with the pointer's type
// is easiest to make.
FAKE_EXPORT SimConnect_RequestDataOnSimObject(SimConnectHandle, SIMCONNECT_DATA_REQUEST_ID,
                                              SIMCONNECT_DATA_DEFINITION_ID, SIMCONNECT_OBJECT_ID,
                                              SIMCONNECT_PERIOD, SIMCONNECT_DATA_REQUEST_FLAG,
                                              DWORD, DWORD, DWORD) {
    return FakeRequestDataOnSimObjectAnswer;
}

// Gives 1001 here and 2002 in the partial library, which tells the two apart even where only the
// output is looked at.
FAKE_EXPORT SimConnect_GetLastSentPacketID(SimConnectHandle, DWORD* pdwSendID) {
    *pdwSendID = FakeFullPacketId;
    return FakeGetLastSentPacketIDAnswer;
}

FAKE_EXPORT SimConnect_FlightSave(SimConnectHandle, const char*, const char*, DWORD) {
    // The last of the answers, 108; no file is written.
    return FakeFlightSaveAnswer;
}

// Expands to a whole function definition, so the uses below take no semicolon. These exports serve
// to have their names found: they lack the real parameters and must not be called through a real
// signature on 32-bit x86, where the stack would be left unbalanced.
#define FAKE_UNCALLED(name) \
    FAKE_EXPORT name() { return S_OK; }

// These 57 names and the eight functions above make up the 65 exports. A name moved to a real
// definition must leave this list, or it would be defined twice.
FAKE_UNCALLED(SimConnect_MapClientEventToSimEvent)
FAKE_UNCALLED(SimConnect_TransmitClientEvent)
FAKE_UNCALLED(SimConnect_SetSystemEventState)
FAKE_UNCALLED(SimConnect_AddClientEventToNotificationGroup)
FAKE_UNCALLED(SimConnect_RemoveClientEvent)
FAKE_UNCALLED(SimConnect_SetNotificationGroupPriority)
FAKE_UNCALLED(SimConnect_ClearDataDefinition)
FAKE_UNCALLED(SimConnect_RequestDataOnSimObjectType)
FAKE_UNCALLED(SimConnect_SetDataOnSimObject)
FAKE_UNCALLED(SimConnect_MapInputEventToClientEvent)
FAKE_UNCALLED(SimConnect_SetInputGroupPriority)
FAKE_UNCALLED(SimConnect_RemoveInputEvent)
FAKE_UNCALLED(SimConnect_ClearInputGroup)
FAKE_UNCALLED(SimConnect_SetInputGroupState)
FAKE_UNCALLED(SimConnect_RequestReservedKey)
FAKE_UNCALLED(SimConnect_UnsubscribeFromSystemEvent)
FAKE_UNCALLED(SimConnect_WeatherRequestInterpolatedObservation)
FAKE_UNCALLED(SimConnect_WeatherRequestObservationAtStation)
FAKE_UNCALLED(SimConnect_WeatherRequestObservationAtNearestStation)
FAKE_UNCALLED(SimConnect_WeatherCreateStation)
FAKE_UNCALLED(SimConnect_WeatherRemoveStation)
FAKE_UNCALLED(SimConnect_WeatherSetObservation)
FAKE_UNCALLED(SimConnect_WeatherSetModeServer)
FAKE_UNCALLED(SimConnect_WeatherSetModeTheme)
FAKE_UNCALLED(SimConnect_WeatherSetModeGlobal)
FAKE_UNCALLED(SimConnect_WeatherSetModeCustom)
FAKE_UNCALLED(SimConnect_WeatherSetDynamicUpdateRate)
FAKE_UNCALLED(SimConnect_WeatherRequestCloudState)
FAKE_UNCALLED(SimConnect_WeatherCreateThermal)
FAKE_UNCALLED(SimConnect_WeatherRemoveThermal)
FAKE_UNCALLED(SimConnect_AICreateParkedATCAircraft)
FAKE_UNCALLED(SimConnect_AICreateEnrouteATCAircraft)
FAKE_UNCALLED(SimConnect_AICreateNonATCAircraft)
FAKE_UNCALLED(SimConnect_AICreateSimulatedObject)
FAKE_UNCALLED(SimConnect_AIReleaseControl)
FAKE_UNCALLED(SimConnect_AIRemoveObject)
FAKE_UNCALLED(SimConnect_AISetAircraftFlightPlan)
FAKE_UNCALLED(SimConnect_ExecuteMissionAction)
FAKE_UNCALLED(SimConnect_RetrieveString)
FAKE_UNCALLED(SimConnect_CallDispatch)
FAKE_UNCALLED(SimConnect_RequestResponseTimes)
FAKE_UNCALLED(SimConnect_InsertString)
FAKE_UNCALLED(SimConnect_CameraSetRelative6DOF)
FAKE_UNCALLED(SimConnect_MenuAddItem)
FAKE_UNCALLED(SimConnect_MenuDeleteItem)
FAKE_UNCALLED(SimConnect_MenuAddSubItem)
FAKE_UNCALLED(SimConnect_MenuDeleteSubItem)
FAKE_UNCALLED(SimConnect_RequestSystemState)
FAKE_UNCALLED(SimConnect_SetSystemState)
FAKE_UNCALLED(SimConnect_MapClientDataNameToID)
FAKE_UNCALLED(SimConnect_CreateClientData)
FAKE_UNCALLED(SimConnect_AddToClientDataDefinition)
FAKE_UNCALLED(SimConnect_ClearClientDataDefinition)
FAKE_UNCALLED(SimConnect_RequestClientData)
FAKE_UNCALLED(SimConnect_SetClientData)
FAKE_UNCALLED(SimConnect_FlightLoad)
FAKE_UNCALLED(SimConnect_FlightPlanLoad)
