// SimConnectDynamic.cpp: looking for SimConnect.dll, loading and unloading it, and binding
// its entry points through one table, in lookup order.
#include "SimConnectDynamic.h"

#include "SimConnectAssemblies.h"
#include "SimConnectStore.h"

#include <iterator>
#include <type_traits>

namespace {

// void (*)() is the compiler's generic function pointer type: converting through it marks
// the change of signature as deliberate (GetProcAddress cannot know the real one).
using AnyFunction = void (*)();

// Stores an address (null clears) into one entry-point pointer, whatever its type.
template <auto* Slot>
void StoreEntryPoint(FARPROC address) {
    using Pointer = std::remove_pointer_t<decltype(Slot)>;
    *Slot = reinterpret_cast<Pointer>(reinterpret_cast<AnyFunction>(address));
}

template <auto* Slot>
FARPROC ReadEntryPoint() {
    return reinterpret_cast<FARPROC>(reinterpret_cast<AnyFunction>(*Slot));
}

struct EntryPoint {
    const char* name;
    void (*store)(FARPROC address);
    FARPROC (*read)();
};

// The row's name is the pointer's own name, so the two cannot drift apart.
// clang-format off
#define ENTRY_POINT(pointer) EntryPoint{#pointer, StoreEntryPoint<&pointer>, ReadEntryPoint<&pointer>}
// clang-format on

constexpr EntryPoint bindingTable[] = {
    ENTRY_POINT(SimConnect_MapClientEventToSimEvent),
    ENTRY_POINT(SimConnect_TransmitClientEvent),
    ENTRY_POINT(SimConnect_SetSystemEventState),
    ENTRY_POINT(SimConnect_AddClientEventToNotificationGroup),
    ENTRY_POINT(SimConnect_RemoveClientEvent),
    ENTRY_POINT(SimConnect_SetNotificationGroupPriority),
    ENTRY_POINT(SimConnect_AddToDataDefinition),
    ENTRY_POINT(SimConnect_ClearDataDefinition),
    ENTRY_POINT(SimConnect_RequestDataOnSimObject),
    ENTRY_POINT(SimConnect_RequestDataOnSimObjectType),
    ENTRY_POINT(SimConnect_SetDataOnSimObject),
    ENTRY_POINT(SimConnect_MapInputEventToClientEvent),
    ENTRY_POINT(SimConnect_SetInputGroupPriority),
    ENTRY_POINT(SimConnect_RemoveInputEvent),
    ENTRY_POINT(SimConnect_ClearInputGroup),
    ENTRY_POINT(SimConnect_SetInputGroupState),
    ENTRY_POINT(SimConnect_RequestReservedKey),
    ENTRY_POINT(SimConnect_SubscribeToSystemEvent),
    ENTRY_POINT(SimConnect_UnsubscribeFromSystemEvent),
    ENTRY_POINT(SimConnect_WeatherRequestInterpolatedObservation),
    ENTRY_POINT(SimConnect_WeatherRequestObservationAtStation),
    ENTRY_POINT(SimConnect_WeatherRequestObservationAtNearestStation),
    ENTRY_POINT(SimConnect_WeatherCreateStation),
    ENTRY_POINT(SimConnect_WeatherRemoveStation),
    ENTRY_POINT(SimConnect_WeatherSetObservation),
    ENTRY_POINT(SimConnect_WeatherSetModeServer),
    ENTRY_POINT(SimConnect_WeatherSetModeTheme),
    ENTRY_POINT(SimConnect_WeatherSetModeGlobal),
    ENTRY_POINT(SimConnect_WeatherSetModeCustom),
    ENTRY_POINT(SimConnect_WeatherSetDynamicUpdateRate),
    ENTRY_POINT(SimConnect_WeatherRequestCloudState),
    ENTRY_POINT(SimConnect_WeatherCreateThermal),
    ENTRY_POINT(SimConnect_WeatherRemoveThermal),
    ENTRY_POINT(SimConnect_AICreateParkedATCAircraft),
    ENTRY_POINT(SimConnect_AICreateEnrouteATCAircraft),
    ENTRY_POINT(SimConnect_AICreateNonATCAircraft),
    ENTRY_POINT(SimConnect_AICreateSimulatedObject),
    ENTRY_POINT(SimConnect_AIReleaseControl),
    ENTRY_POINT(SimConnect_AIRemoveObject),
    ENTRY_POINT(SimConnect_AISetAircraftFlightPlan),
    ENTRY_POINT(SimConnect_ExecuteMissionAction),
    ENTRY_POINT(SimConnect_Close),
    ENTRY_POINT(SimConnect_RetrieveString),
    ENTRY_POINT(SimConnect_GetLastSentPacketID),
    ENTRY_POINT(SimConnect_Open),
    ENTRY_POINT(SimConnect_CallDispatch),
    ENTRY_POINT(SimConnect_GetNextDispatch),
    ENTRY_POINT(SimConnect_RequestResponseTimes),
    ENTRY_POINT(SimConnect_InsertString),
    ENTRY_POINT(SimConnect_CameraSetRelative6DOF),
    ENTRY_POINT(SimConnect_MenuAddItem),
    ENTRY_POINT(SimConnect_MenuDeleteItem),
    ENTRY_POINT(SimConnect_MenuAddSubItem),
    ENTRY_POINT(SimConnect_MenuDeleteSubItem),
    ENTRY_POINT(SimConnect_RequestSystemState),
    ENTRY_POINT(SimConnect_SetSystemState),
    ENTRY_POINT(SimConnect_MapClientDataNameToID),
    ENTRY_POINT(SimConnect_CreateClientData),
    ENTRY_POINT(SimConnect_AddToClientDataDefinition),
    ENTRY_POINT(SimConnect_ClearClientDataDefinition),
    ENTRY_POINT(SimConnect_RequestClientData),
    ENTRY_POINT(SimConnect_SetClientData),
    ENTRY_POINT(SimConnect_FlightLoad),
    ENTRY_POINT(SimConnect_FlightSave),
    ENTRY_POINT(SimConnect_FlightPlanLoad),
};

#undef ENTRY_POINT

static_assert(std::size(bindingTable) == 65);

// How the loaded library was found ("" while none is, or when it was loaded by the name
// LoadSimConnect was given). Defined before unloadAtExit, whose unloading at program end
// clears it.
std::string boundBy;

// Unloads the library when the program ends.
struct UnloadAtExit {
    ~UnloadAtExit() { UnloadSimConnect(); }
} unloadAtExit;

// Loads a library without looking in the current or PATH folders, where anyone could have
// left a SimConnect.dll. The side-by-side assembly named in the program's manifest, the
// program's folder, the system folder and folders set with SetDllDirectory are still
// searched. Systems without the search flags (Windows 7 before KB2533623) reject them, and
// get the plain search.
HMODULE LoadLibrarySafely(const char* fileName) {
    HMODULE module = LoadLibraryExA(fileName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER) module = LoadLibraryA(fileName);
    return module;
}

// Loads a library by its full path; the libraries it needs come from its own folder and the
// default ones, never the current or PATH folders.
HMODULE LoadLibraryByPath(const std::string& path) {
    HMODULE module = LoadLibraryExA(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER)
        module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return module;
}

// An activation context made from one of the program's manifest resources, active while the
// object lives. Creating it fails when Windows has no assembly that the manifest names.
class ActiveManifest {
public:
    explicit ActiveManifest(WORD resourceId) {
        ACTCTXA context{};
        context.cbSize = sizeof context;
        context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.hModule = GetModuleHandleA(nullptr);
        context.lpResourceName = MAKEINTRESOURCEA(resourceId);
        handle_ = CreateActCtxA(&context);
        if (handle_ != INVALID_HANDLE_VALUE) active_ = ActivateActCtx(handle_, &cookie_) != FALSE;
    }
    ~ActiveManifest() {
        if (active_) DeactivateActCtx(0, cookie_);
        if (handle_ != INVALID_HANDLE_VALUE) ReleaseActCtx(handle_);
    }
    ActiveManifest(const ActiveManifest&) = delete;
    ActiveManifest& operator=(const ActiveManifest&) = delete;

    bool Active() const { return active_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

// The later FSX client libraries, in the order they are tried: the most common first
// (SP2 and Acceleration, which Prepar3D and the 2020 and 2024 simulators take too).
struct LaterLibrary {
    WORD resourceId;
    const char* version;
};
constexpr LaterLibrary laterLibraries[] = {
    {IDR_SIMCONNECT_FSX_SP2, "10.0.61259.0"},
    {IDR_SIMCONNECT_FSX_SP1, "10.0.61242.0"},
    {IDR_SIMCONNECT_FSX_STEAM, "10.0.62615.0"},
    {IDR_SIMCONNECT_FSX_STEAM_OLD, "10.0.62613.0"},
};

// True when the loaded library exports every operation the program calls.
bool BindsEveryOperationCalled() {
    return SimConnect_Open && SimConnect_Close && SimConnect_GetNextDispatch &&
           SimConnect_SubscribeToSystemEvent && SimConnect_AddToDataDefinition &&
           SimConnect_RequestDataOnSimObject && SimConnect_GetLastSentPacketID &&
           SimConnect_FlightSave;
}

// Makes a freshly loaded module the bound library when it has every operation the program
// calls; frees it otherwise, so that the next candidate is never loaded beside it.
bool Adopt(HMODULE module, std::string how) {
    if (!module) return false;
    SimConnectModule = module;
    BindEntryPoints();
    if (!BindsEveryOperationCalled()) {
        UnloadSimConnect();
        return false;
    }
    boundBy = std::move(how);
    return true;
}

bool LocateSimConnect() {
    UnloadSimConnect();
    if (Adopt(LoadLibrarySafely("SimConnect.dll"),
              "found by its name (the program's manifest, then its folder and the system's)"))
        return true;
    for (const LaterLibrary& later : laterLibraries) {
        HMODULE module = nullptr;
        {
            const ActiveManifest manifest(later.resourceId);
            if (manifest.Active()) module = LoadLibrarySafely("SimConnect.dll");
        }
        if (Adopt(module, std::string("found through the activation context of ") + later.version))
            return true;
    }
    for (const StoreSimConnect& stored : StoreSimConnectLibraries())
        if (Adopt(LoadLibraryByPath(stored.library),
                  "found in the side-by-side store, folder of version " +
                      AssemblyVersionText(stored.version)))
            return true;
    return false;
}

}  // namespace

bool EnsureSimConnect() {
    if (SimConnectModule) return true;
    return LocateSimConnect();
}

std::string SimConnectBindingText() {
    if (!SimConnectModule) return {};
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(SimConnectModule, path, MAX_PATH);
    const std::string file = length > 0 && length < MAX_PATH ? path : "SimConnect.dll";
    return "SimConnect bound: " + file + (boundBy.empty() ? "" : ", " + boundBy);
}

bool LoadSimConnect(const char* fileName) {
    UnloadSimConnect();
    if (!fileName || !*fileName) return false;
    HMODULE module = LoadLibrarySafely(fileName);
    if (!module) return false;
    SimConnectModule = module;
    BindEntryPoints();
    return true;
}

void BindEntryPoints() {
    // GetProcAddress on a null module would search the program itself.
    if (!SimConnectModule) {
        ClearEntryPoints();
        return;
    }
    for (const EntryPoint& entry : bindingTable)
        entry.store(GetProcAddress(SimConnectModule, entry.name));
}

void UnloadSimConnect() {
    if (SimConnectModule) {
        FreeLibrary(SimConnectModule);
        SimConnectModule = nullptr;
    }
    ClearEntryPoints();
    boundBy.clear();
}

void ClearEntryPoints() {
    for (const EntryPoint& entry : bindingTable)
        entry.store(nullptr);
}

std::size_t SimConnectEntryPointCount() { return std::size(bindingTable); }

const char* SimConnectEntryPointName(std::size_t index) {
    return index < std::size(bindingTable) ? bindingTable[index].name : nullptr;
}

FARPROC SimConnectEntryPointAddress(std::size_t index) {
    return index < std::size(bindingTable) ? bindingTable[index].read() : nullptr;
}
