// SimConnectDynamicTest.cpp: loading, binding and unloading SimConnect with real libraries:
// two stand-in SimConnect DLLs built beside this program, and a copy of the full one
// named SimConnect.dll in a temporary folder for the cases that load by the plain name.
#include "FakeSimConnect.h"
#include "SimConnectDynamic.h"
#include "SimConnectUnreachable.h"
#include "StartedProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const expectedTable[] = {
    "SimConnect_MapClientEventToSimEvent",
    "SimConnect_TransmitClientEvent",
    "SimConnect_SetSystemEventState",
    "SimConnect_AddClientEventToNotificationGroup",
    "SimConnect_RemoveClientEvent",
    "SimConnect_SetNotificationGroupPriority",
    "SimConnect_AddToDataDefinition",
    "SimConnect_ClearDataDefinition",
    "SimConnect_RequestDataOnSimObject",
    "SimConnect_RequestDataOnSimObjectType",
    "SimConnect_SetDataOnSimObject",
    "SimConnect_MapInputEventToClientEvent",
    "SimConnect_SetInputGroupPriority",
    "SimConnect_RemoveInputEvent",
    "SimConnect_ClearInputGroup",
    "SimConnect_SetInputGroupState",
    "SimConnect_RequestReservedKey",
    "SimConnect_SubscribeToSystemEvent",
    "SimConnect_UnsubscribeFromSystemEvent",
    "SimConnect_WeatherRequestInterpolatedObservation",
    "SimConnect_WeatherRequestObservationAtStation",
    "SimConnect_WeatherRequestObservationAtNearestStation",
    "SimConnect_WeatherCreateStation",
    "SimConnect_WeatherRemoveStation",
    "SimConnect_WeatherSetObservation",
    "SimConnect_WeatherSetModeServer",
    "SimConnect_WeatherSetModeTheme",
    "SimConnect_WeatherSetModeGlobal",
    "SimConnect_WeatherSetModeCustom",
    "SimConnect_WeatherSetDynamicUpdateRate",
    "SimConnect_WeatherRequestCloudState",
    "SimConnect_WeatherCreateThermal",
    "SimConnect_WeatherRemoveThermal",
    "SimConnect_AICreateParkedATCAircraft",
    "SimConnect_AICreateEnrouteATCAircraft",
    "SimConnect_AICreateNonATCAircraft",
    "SimConnect_AICreateSimulatedObject",
    "SimConnect_AIReleaseControl",
    "SimConnect_AIRemoveObject",
    "SimConnect_AISetAircraftFlightPlan",
    "SimConnect_ExecuteMissionAction",
    "SimConnect_Close",
    "SimConnect_RetrieveString",
    "SimConnect_GetLastSentPacketID",
    "SimConnect_Open",
    "SimConnect_CallDispatch",
    "SimConnect_GetNextDispatch",
    "SimConnect_RequestResponseTimes",
    "SimConnect_InsertString",
    "SimConnect_CameraSetRelative6DOF",
    "SimConnect_MenuAddItem",
    "SimConnect_MenuDeleteItem",
    "SimConnect_MenuAddSubItem",
    "SimConnect_MenuDeleteSubItem",
    "SimConnect_RequestSystemState",
    "SimConnect_SetSystemState",
    "SimConnect_MapClientDataNameToID",
    "SimConnect_CreateClientData",
    "SimConnect_AddToClientDataDefinition",
    "SimConnect_ClearClientDataDefinition",
    "SimConnect_RequestClientData",
    "SimConnect_SetClientData",
    "SimConnect_FlightLoad",
    "SimConnect_FlightSave",
    "SimConnect_FlightPlanLoad",
};

const std::vector<std::string> partialExports = {
    "SimConnect_MapClientEventToSimEvent",
    "SimConnect_Open",
    "SimConnect_GetLastSentPacketID",
    "SimConnect_FlightPlanLoad",
};

const std::string fullLibrary = testkit::TestProgramFolder() + FAKE_FULL_DLL;
const std::string partialLibrary = testkit::TestProgramFolder() + FAKE_PARTIAL_DLL;

bool AllEntryPointsNull() {
    for (std::size_t i = 0; i < SimConnectEntryPointCount(); ++i)
        if (SimConnectEntryPointAddress(i)) return false;
    return true;
}

// A fresh temporary folder holding a copy of the full stand-in library named SimConnect.dll;
// removed again, with the library unloaded first, when the test ends.
class SimConnectInFolder {
public:
    SimConnectInFolder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder_ = std::string(temp) + "kadrel_simlink_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        library_ = folder_ + "\\SimConnect.dll";
        copied_ = CopyFileA(fullLibrary.c_str(), library_.c_str(), FALSE) != 0;
    }
    ~SimConnectInFolder() {
        UnloadSimConnect();
        DeleteFileA(library_.c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    SimConnectInFolder(const SimConnectInFolder&) = delete;
    SimConnectInFolder& operator=(const SimConnectInFolder&) = delete;

    const std::string& Folder() const { return folder_; }
    bool Ready() const { return copied_; }

private:
    std::string folder_;
    std::string library_;
    bool copied_ = false;
};

// Adds a folder to the library search for the duration of a test.
class DllDirectory {
public:
    explicit DllDirectory(const std::string& folder) { SetDllDirectoryA(folder.c_str()); }
    ~DllDirectory() { SetDllDirectoryA(nullptr); }
    DllDirectory(const DllDirectory&) = delete;
    DllDirectory& operator=(const DllDirectory&) = delete;
};

// Makes a folder the current directory for the duration of a test.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::string& folder) {
        GetCurrentDirectoryA(MAX_PATH, previous_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentDirectory() { SetCurrentDirectoryA(previous_); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    char previous_[MAX_PATH] = {};
};

class SimConnectBinding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(noSimConnect.Unreachable());
        UnloadSimConnect();
    }
    void TearDown() override { UnloadSimConnect(); }

    // The system folder's SimConnect.dll (the stand-in installed for the tests) would be
    // found before the libraries these cases place: it is put aside meanwhile.
    standin::SimConnectUnreachable noSimConnect;
};

TEST_F(SimConnectBinding, TableListsEveryEntryPointInLookupOrder) {
    ASSERT_EQ(SimConnectEntryPointCount(), std::size(expectedTable));
    for (std::size_t i = 0; i < std::size(expectedTable); ++i)
        EXPECT_STREQ(SimConnectEntryPointName(i), expectedTable[i]) << "row " << i + 1;
    EXPECT_EQ(SimConnectEntryPointName(std::size(expectedTable)), nullptr);
    EXPECT_EQ(SimConnectEntryPointAddress(std::size(expectedTable)), nullptr);
}

TEST_F(SimConnectBinding, WithoutAnyLibraryNothingLoadsAndEveryPointerStaysNull) {
    // Nothing named SimConnect.dll may sit beside this program, or the case proves nothing.
    ASSERT_EQ(GetFileAttributesA((testkit::TestProgramFolder() + "SimConnect.dll").c_str()),
              INVALID_FILE_ATTRIBUTES);

    EXPECT_FALSE(EnsureSimConnect());
    EXPECT_EQ(SimConnectModule, nullptr);
    EXPECT_TRUE(AllEntryPointsNull());
    EXPECT_EQ(SimConnect_Open, nullptr);
    EXPECT_EQ(SimConnect_FlightSave, nullptr);
}

TEST_F(SimConnectBinding, FullLibraryBindsEveryEntryPointToItsOwnFunction) {
    ASSERT_TRUE(LoadSimConnect(fullLibrary.c_str()));
    ASSERT_NE(SimConnectModule, nullptr);
    for (std::size_t i = 0; i < SimConnectEntryPointCount(); ++i) {
        FARPROC exported = GetProcAddress(SimConnectModule, SimConnectEntryPointName(i));
        EXPECT_NE(exported, nullptr) << SimConnectEntryPointName(i);
        EXPECT_EQ(SimConnectEntryPointAddress(i), exported) << SimConnectEntryPointName(i);
    }

    // The eight typed operations reach their own functions with their parameters.
    SimConnectHandle handle = nullptr;
    EXPECT_EQ(SimConnect_Open(&handle, "", nullptr, 0x0411, nullptr, 0), FakeOpenAnswer);
    EXPECT_EQ(handle, FakeFullHandle);
    SIMCONNECT_RECV* record = nullptr;
    DWORD size = 0;
    EXPECT_EQ(SimConnect_GetNextDispatch(handle, &record, &size), FakeGetNextDispatchAnswer);
    EXPECT_EQ(SimConnect_SubscribeToSystemEvent(handle, 11, "Pause"),
              FakeSubscribeToSystemEventAnswer);
    EXPECT_EQ(SimConnect_AddToDataDefinition(handle, 94, "Ground velocity", "knots",
                                             SIMCONNECT_DATATYPE_FLOAT64, 0.0f, SIMCONNECT_UNUSED),
              FakeAddToDataDefinitionAnswer);
    EXPECT_EQ(SimConnect_RequestDataOnSimObject(handle, 0, 94, SIMCONNECT_OBJECT_ID_USER,
                                                SIMCONNECT_PERIOD_VISUAL_FRAME, 0, 0, 10, 0),
              FakeRequestDataOnSimObjectAnswer);
    DWORD packetId = 0;
    EXPECT_EQ(SimConnect_GetLastSentPacketID(handle, &packetId), FakeGetLastSentPacketIDAnswer);
    EXPECT_EQ(packetId, FakeFullPacketId);
    EXPECT_EQ(SimConnect_FlightSave(handle, "vol", "description", 0), FakeFlightSaveAnswer);
    EXPECT_EQ(SimConnect_Close(handle), FakeCloseAnswer);
}

TEST_F(SimConnectBinding, PartialLibraryLoadsAndLeavesMissingEntryPointsNull) {
    ASSERT_TRUE(LoadSimConnect(partialLibrary.c_str()));
    ASSERT_NE(SimConnectModule, nullptr);
    for (std::size_t i = 0; i < SimConnectEntryPointCount(); ++i) {
        const std::string name = SimConnectEntryPointName(i);
        const bool exported = std::ranges::find(partialExports, name) != partialExports.end();
        if (exported) {
            EXPECT_NE(SimConnectEntryPointAddress(i), nullptr) << name;
            EXPECT_EQ(SimConnectEntryPointAddress(i),
                      GetProcAddress(SimConnectModule, name.c_str()))
                << name;
        } else {
            EXPECT_EQ(SimConnectEntryPointAddress(i), nullptr) << name;
        }
    }
    EXPECT_EQ(SimConnect_Close, nullptr);
    EXPECT_EQ(SimConnect_GetNextDispatch, nullptr);

    // The present ones reach the partial library's own functions.
    SimConnectHandle handle = nullptr;
    ASSERT_NE(SimConnect_Open, nullptr);
    EXPECT_EQ(SimConnect_Open(&handle, "", nullptr, 0x0411, nullptr, 0), S_OK);
    EXPECT_EQ(handle, FakePartialHandle);
    DWORD packetId = 0;
    ASSERT_NE(SimConnect_GetLastSentPacketID, nullptr);
    SimConnect_GetLastSentPacketID(handle, &packetId);
    EXPECT_EQ(packetId, FakePartialPacketId);
}

TEST_F(SimConnectBinding, LoadingAnotherLibraryUnloadsTheFirst) {
    ASSERT_TRUE(LoadSimConnect(fullLibrary.c_str()));
    ASSERT_NE(GetModuleHandleA(FAKE_FULL_DLL), nullptr);

    ASSERT_TRUE(LoadSimConnect(partialLibrary.c_str()));
    EXPECT_EQ(GetModuleHandleA(FAKE_FULL_DLL), nullptr);
    EXPECT_EQ(SimConnectModule, GetModuleHandleA(FAKE_PARTIAL_DLL));
    EXPECT_EQ(SimConnect_Close, nullptr);

    // A failed load still unloads what was there.
    EXPECT_FALSE(LoadSimConnect((testkit::TestProgramFolder() + "no_such_library.dll").c_str()));
    EXPECT_EQ(GetModuleHandleA(FAKE_PARTIAL_DLL), nullptr);
    EXPECT_EQ(SimConnectModule, nullptr);
    EXPECT_TRUE(AllEntryPointsNull());

    EXPECT_FALSE(LoadSimConnect(nullptr));
    EXPECT_FALSE(LoadSimConnect(""));
}

TEST_F(SimConnectBinding, UnloadFreesTheLibraryAndClearsEveryPointer) {
    ASSERT_TRUE(LoadSimConnect(fullLibrary.c_str()));
    UnloadSimConnect();
    EXPECT_EQ(SimConnectModule, nullptr);
    EXPECT_EQ(GetModuleHandleA(FAKE_FULL_DLL), nullptr);
    EXPECT_TRUE(AllEntryPointsNull());

    UnloadSimConnect();  // nothing loaded: harmless
    EXPECT_EQ(SimConnectModule, nullptr);
}

TEST_F(SimConnectBinding, EnsureLoadsSimConnectOnceAndAgainAfterUnload) {
    SimConnectInFolder simConnect;
    ASSERT_TRUE(simConnect.Ready());
    DllDirectory searchThere(simConnect.Folder());

    ASSERT_TRUE(EnsureSimConnect());
    const HMODULE first = SimConnectModule;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetModuleHandleA("SimConnect.dll"), first);
    EXPECT_NE(SimConnect_Open, nullptr);

    // The second call keeps the loaded library: one unload then frees it for good.
    EXPECT_TRUE(EnsureSimConnect());
    EXPECT_EQ(SimConnectModule, first);
    UnloadSimConnect();
    EXPECT_EQ(GetModuleHandleA("SimConnect.dll"), nullptr);
    EXPECT_TRUE(AllEntryPointsNull());

    ASSERT_TRUE(EnsureSimConnect());
    EXPECT_NE(SimConnectModule, nullptr);
    EXPECT_EQ(GetModuleHandleA("SimConnect.dll"), SimConnectModule);
    SimConnectHandle handle = nullptr;
    EXPECT_EQ(SimConnect_Open(&handle, "", nullptr, 0x0411, nullptr, 0), FakeOpenAnswer);
}

TEST_F(SimConnectBinding, SimConnectInTheCurrentFolderIsNotLoaded) {
    SimConnectInFolder simConnect;
    ASSERT_TRUE(simConnect.Ready());
    CurrentDirectory workThere(simConnect.Folder());

    EXPECT_FALSE(EnsureSimConnect());
    EXPECT_EQ(SimConnectModule, nullptr);
    EXPECT_EQ(GetModuleHandleA("SimConnect.dll"), nullptr);
}

TEST(SimConnectAtExit, ProgramEndFreesTheLoadedLibrary) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string mark =
        std::string(temp) + "kadrel_simlink_unload_" + std::to_string(GetCurrentProcessId());
    DeleteFileA(mark.c_str());

    SetEnvironmentVariableA(FakeUnloadMarkVariable, mark.c_str());
    const testkit::StartedProgram probe(testkit::TestProgramFolder() + EXIT_PROBE_EXE,
                                        "\"" + fullLibrary + "\"");
    SetEnvironmentVariableA(FakeUnloadMarkVariable, nullptr);
    ASSERT_TRUE(probe.Started());

    EXPECT_EQ(probe.WaitForExit(INFINITE), 0u) << "the probe could not load " << fullLibrary;
    EXPECT_NE(GetFileAttributesA(mark.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the library was not freed at exit";
    DeleteFileA(mark.c_str());
}

}  // namespace
