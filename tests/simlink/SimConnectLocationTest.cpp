// SimConnectLocationTest.cpp: where the binding finds SimConnect.dll, with the stand-in
// installed only as side-by-side assemblies of chosen versions (nothing beside the program),
// as each FSX release's installer leaves it:
//  - the names of the store's folders, read for their versions;
//  - in this program, which carries the later releases' manifests but names no SimConnect
//    assembly in its own: the activation-context fallback, the store fallback with its
//    numeric order, a library lacking an operation passed over, and the session log's line;
//  - the real Kadrel.exe with each release's library alone, and with two of them.
// Wine matches a dependency on 10.0.a.b with any installed 10.0.*.* assembly where Windows
// wants that version: only a version outside 10.0 (10.1.0.0 here) shows the store fallback
// running, and the cases are built so that a missing fallback fails them.
#include "KadrelRun.h"
#include "SessionTesting.h"
#include "SimConnectDynamic.h"
#include "SimConnectStore.h"
#include "SimConnectUnreachable.h"
#include "StandInSimulator.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(SimConnectStoreFolders, TheVersionIsReadFromAnX86SimConnectFolderOnly) {
    struct Case {
        const char* folder;
        std::optional<AssemblyVersion> version;
    };
    const Case cases[] = {
        // As Windows names them, and as Wine does (it keeps the name's trailing blank).
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.61259.0_none_"
         "55f5ecdc14f60568",
         AssemblyVersion{10, 0, 61259, 0}},
        {"x86_microsoft.flightsimulator.simconnect _67c7c14424d61b5b_10.0.60905.0_none_deadbeef",
         AssemblyVersion{10, 0, 60905, 0}},
        {"X86_Microsoft.FlightSimulator.SimConnect_67C7C14424D61B5B_10.1.0.0_none_0",
         AssemblyVersion{10, 1, 0, 0}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_65535.0.0.0_none_0",
         AssemblyVersion{65535, 0, 0, 0}},
        // Other architectures, other names, damaged names.
        {"amd64_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.61259.0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnectx_67c7c14424d61b5b_10.0.61259.0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect.resources_67c7c14424d61b5b_10.0.61259.0_none_0",
         {}},
        {"x86_microsoft.flightsimulator.simconnect  _67c7c14424d61b5b_10.0.61259.0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5_10.0.61259.0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5g_10.0.61259.0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.61259_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.65536.0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0..0_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.61259.0", {}},
        {"x86_microsoft.flightsimulator.simconnect_67c7c14424d61b5b_10.0.61259.0x_none_0", {}},
        {"x86_microsoft.flightsimulator.simconnect", {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.folder);
        EXPECT_EQ(SimConnectStoreFolderVersion(entry.folder), entry.version);
    }
    EXPECT_EQ(AssemblyVersionText({10, 0, 61259, 0}), "10.0.61259.0");
}

#ifndef _WIN64  // the assemblies are x86; the 64-bit build finds its library in the system folder

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The full paths of the modules named SimConnect.dll in a process, in lower case.
std::vector<std::string> SimConnectModulesOf(DWORD processId) {
    std::vector<std::string> paths;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE) return paths;
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry))
        if (Lower(entry.szModule) == "simconnect.dll") paths.push_back(Lower(entry.szExePath));
    CloseHandle(snapshot);
    return paths;
}

// Where a version's assembly holds its library, in lower case.
std::string AssemblyLibrary(const std::string& version) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    return Lower(std::string(windows) + "\\winsxs\\" +
                 standin::SimConnectAssemblies::FolderName(version) + "\\SimConnect.dll");
}

const std::string fullStandIn = testkit::TestProgramFolder() + FAKE_FULL_DLL;
const std::string partialStandIn = testkit::TestProgramFolder() + FAKE_PARTIAL_DLL;

// EnsureSimConnect in this program, with only the given assemblies installed.
class LocatingSimConnect : public testing::Test {
protected:
    void SetUp() override { UnloadSimConnect(); }
    void TearDown() override { UnloadSimConnect(); }

    // The library bound, in lower case ("" when none).
    static std::string Bound() {
        char path[MAX_PATH] = {};
        if (!SimConnectModule) return {};
        GetModuleFileNameA(SimConnectModule, path, MAX_PATH);
        return Lower(path);
    }
};

TEST_F(LocatingSimConnect, ALaterReleasesLibraryIsFoundThroughItsActivationContext) {
    const standin::SimConnectAssemblies sp2(std::vector<std::string>{"10.0.61259.0"});
    ASSERT_TRUE(sp2.Installed()) << sp2.Problem();

    ASSERT_TRUE(EnsureSimConnect());
    EXPECT_EQ(Bound(), AssemblyLibrary("10.0.61259.0"));
    EXPECT_TRUE(
        SimConnectBindingText().ends_with(", found through the activation context of 10.0.61259.0"))
        << SimConnectBindingText();
    UnloadSimConnect();
}

TEST_F(LocatingSimConnect, AnyOtherVersionIsFoundInTheStoreTheHighestFirst) {
    // 10.10 is above 10.9, although its text sorts below.
    const standin::SimConnectAssemblies later(std::vector<std::string>{"10.9.0.0", "10.10.0.0"});
    ASSERT_TRUE(later.Installed()) << later.Problem();

    ASSERT_TRUE(EnsureSimConnect());
    EXPECT_EQ(Bound(), AssemblyLibrary("10.10.0.0"));
    EXPECT_TRUE(SimConnectBindingText().ends_with(
        ", found in the side-by-side store, folder of version 10.10.0.0"))
        << SimConnectBindingText();
    EXPECT_EQ(SimConnectModulesOf(GetCurrentProcessId()).size(), 1u);
    EXPECT_NE(SimConnect_Open, nullptr);
    UnloadSimConnect();
}

TEST_F(LocatingSimConnect, ALibraryLackingAnOperationIsPassedOverAndFreed) {
    const standin::SimConnectAssemblies installed(
        std::vector<standin::SimConnectAssemblies::Assembly>{{"10.0.61259.0", partialStandIn},
                                                             {"10.1.0.0", fullStandIn}});
    ASSERT_TRUE(installed.Installed()) << installed.Problem();

    ASSERT_TRUE(EnsureSimConnect());
    EXPECT_EQ(Bound(), AssemblyLibrary("10.1.0.0"));
    EXPECT_EQ(SimConnectModulesOf(GetCurrentProcessId()),
              std::vector<std::string>{AssemblyLibrary("10.1.0.0")});
    UnloadSimConnect();
}

TEST_F(LocatingSimConnect, WithNoAssemblyNothingIsLoaded) {
    const standin::SimConnectAssemblies none(std::vector<std::string>{});
    ASSERT_TRUE(none.Installed()) << none.Problem();
    EXPECT_FALSE(EnsureSimConnect());
    EXPECT_EQ(SimConnectModule, nullptr);
    EXPECT_TRUE(SimConnectBindingText().empty());
    EXPECT_TRUE(SimConnectModulesOf(GetCurrentProcessId()).empty());
}

// The session's log names the library bound and how it was found.
class LocatedSession : public simtest::SessionTest {};

TEST_F(LocatedSession, TheLogNamesTheLibraryBoundAndHowItWasFound) {
    const standin::SimConnectAssemblies only(std::vector<std::string>{"10.1.0.0"});
    ASSERT_TRUE(only.Installed()) << only.Problem();
    UnloadSimConnect();  // the fixture's scripted library: the session must look for one

    Create(vscStayClosed, vscBoxHidden, vscLogShown);
    ASSERT_TRUE(session);
    const std::vector<std::string> texts = LogTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "VornSimConnect log started");
    EXPECT_EQ(Lower(texts[1]), "simconnect bound: " + AssemblyLibrary("10.1.0.0") +
                                   ", found in the side-by-side store, folder of version 10.1.0.0");
    session.reset();
    UnloadSimConnect();
}

// The real Kadrel.exe with the assemblies of one row installed: found, connected, and the
// library it loaded is the row's.
TEST(KadrelFindsSimConnect, WithEachReleasesLibraryAloneAndTheFirstReleasesBeforeALaterOne) {
    struct Case {
        const char* release;
        std::vector<std::string> installed;
        const char* bound;
    };
    const Case cases[] = {
        {"FSX", {"10.0.60905.0"}, "10.0.60905.0"},
        {"FSX SP1", {"10.0.61242.0"}, "10.0.61242.0"},
        {"FSX SP2, Acceleration", {"10.0.61259.0"}, "10.0.61259.0"},
        {"FSX Steam Edition", {"10.0.62615.0"}, "10.0.62615.0"},
        {"earlier FSX Steam Edition", {"10.0.62613.0"}, "10.0.62613.0"},
        {"a version no manifest names, found in the store", {"10.1.0.0"}, "10.1.0.0"},
        {"FSX with SP2: the first release's", {"10.0.60905.0", "10.0.61259.0"}, "10.0.60905.0"},
    };
    standin::SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start());
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.release);
        const standin::SimConnectAssemblies installed(entry.installed);
        ASSERT_TRUE(installed.Installed()) << installed.Problem();
        rig::KadrelRun kadrel(KADREL_EXE);
        ASSERT_TRUE(kadrel.Started());
        ASSERT_TRUE(kadrel.WaitForWindow()) << "Kadrel showed no window";
        EXPECT_EQ(kadrel.PanelText(0), " SimConnect trouvé");
        EXPECT_TRUE(kadrel.WaitForPanel(1, " Connecté à FSX")) << kadrel.PanelText(1);
        EXPECT_EQ(SimConnectModulesOf(kadrel.Id()),
                  std::vector<std::string>{AssemblyLibrary(entry.bound)});
        EXPECT_EQ(kadrel.Close(), 0u);
    }
}

#endif

}  // namespace
