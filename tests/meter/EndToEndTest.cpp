// Kadrel.exe against the stand-in simulator, both started as programs: the digits Kadrel
// shows follow the simulator's true frame rate, read from its truth file, and a recording
// made end to end holds the header, the samples, the connection and the marks.
#include "KadrelProgram.h"
#include "MeterTestProgram.h"
#include "RecordingReader.h"
#include "StandInSimulator.h"
#include "TestWindows.h"
#include "TextFields.h"
#include "win/Registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using metertest::ChildWindow;
using metertest::ChildWindows;
using metertest::StartedProgram;
using metertest::VisibleWindowsOf;

// The simulator at a steady rate, running, from the moment Kadrel asks for its reports.
standin::SimulatorOptions Steady(int fps) {
    standin::SimulatorOptions options;
    options.scenario =
        "fps " + std::to_string(fps) + "\nawait-client\nsim start\npause off\nwait 3600\n";
    return options;
}

// Kadrel's main window, once it shows (null when it does not within a minute).
HWND MainWindowOf(const StartedProgram& kadrel) {
    std::vector<HWND> windows;
    uitest::PumpUntil(
        [&] {
            windows = VisibleWindowsOf(kadrel.Id());
            return !windows.empty();
        },
        60000);
    return windows.empty() ? nullptr : windows[0];
}

// The large digits: the one label that is not "FPS :".
HWND DigitsOf(HWND main) {
    for (HWND label : ChildWindows(main, "UiLabel")) {
        if (uitest::TextOf(label) != "FPS :") return label;
    }
    return nullptr;
}

// The simulator's true rate over its last 150 frames (what Kadrel's average spans), or 0.
// The file's last line may be half written: it is left out.
double TrueRate(const standin::Truth& truth) {
    const auto& frames = truth.frames;
    if (frames.size() < 152) return 0;
    const double span = frames[frames.size() - 2].ms - frames[frames.size() - 152].ms;
    return span > 0 ? 150 * 1000 / span : 0;
}

// Closes Kadrel as its close button does; true when it ended with code 0.
bool CloseKadrel(StartedProgram& kadrel, HWND main) {
    PostMessageA(main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(kadrel.Process(), 60000) != WAIT_OBJECT_0) return false;
    DWORD exitCode = 1;
    GetExitCodeProcess(kadrel.Process(), &exitCode);
    return exitCode == 0;
}

class KadrelAgainstTheSimulator : public testing::TestWithParam<int> {};

TEST_P(KadrelAgainstTheSimulator, ShowsTheTrueFrameRateWithinOnePercent) {
    const int fps = GetParam();
    ASSERT_FALSE(KadrelProgramPath.empty());
    standin::SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start(Steady(fps)));
    StartedProgram kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.Started());
    HWND main = MainWindowOf(kadrel);
    ASSERT_NE(main, nullptr);
    HWND digits = DigitsOf(main);
    ASSERT_NE(digits, nullptr);

    // Steady state: eight readings in a row, a quarter of a second apart, within 1 % of the
    // simulator's rate over the same frames. A busy machine may take a while to get there.
    int inARow = 0;
    std::ostringstream readings;
    const DWORD start = GetTickCount();
    while (inARow < 8 && GetTickCount() - start < 180000) {
        Sleep(250);
        const std::string shown = uitest::TextOf(digits);
        const double trueRate = TrueRate(simulator.ReadTruth());
        const bool within = shown != "250" && trueRate > 0 &&
                            std::abs(std::atof(shown.c_str()) - trueRate) <= 0.01 * trueRate;
        inARow = within ? inARow + 1 : 0;
        readings << shown << " (" << trueRate << ") ";
    }
    const standin::Truth truth = simulator.ReadTruth();
    EXPECT_EQ(inARow, 8) << "shown (true): " << readings.str().substr(0, 4000) << "\n"
                         << truth.frames.size() << " frames, " << truth.data.size() << " reports, "
                         << truth.calls.size() << " calls";

    // Kadrel asked for a report every 10 frames.
    ASSERT_GE(truth.data.size(), 3u);
    const auto& last = truth.data.back();
    const auto& before = truth.data[truth.data.size() - 2];
    EXPECT_EQ(last.defineId, 94u);
    EXPECT_EQ(last.frame - before.frame, 10u);

    EXPECT_TRUE(CloseKadrel(kadrel, main));
    EXPECT_TRUE(simulator.Stop());
}

INSTANTIATE_TEST_SUITE_P(Rates, KadrelAgainstTheSimulator, testing::Values(30, 60, 144),
                         [](const testing::TestParamInfo<int>& rate) {
                             return std::to_string(rate.param) + "fps";
                         });

// The recordings on the desktop (of this Wine prefix, the one Kadrel writes to).
std::string DesktopFolderOfThisUser() {
    return WithTrailingBackslash(RegReadText(
        false, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
        "Desktop"));
}

std::set<std::string> RecordingsIn(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "Kadrel_*.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.insert(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

TEST(KadrelRecording, HoldsTheHeaderSamplesConnectionAndMarks) {
    ASSERT_FALSE(KadrelProgramPath.empty());
    const std::string desktop = DesktopFolderOfThisUser();
    ASSERT_NE(desktop, "\\");
    CreateDirectoryA(desktop.c_str(), nullptr);
    const std::set<std::string> before = RecordingsIn(desktop);

    // Recording from before the simulator runs, as after a start with "Rec" stored.
    StartedProgram kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.Started());
    HWND main = MainWindowOf(kadrel);
    ASSERT_NE(main, nullptr);
    HWND record = ChildWindow(main, "Button", "Enregistrer sur le bureau");
    HWND mark = ChildWindow(main, "Button", "Marque");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(mark, nullptr);
    SendMessageA(record, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(record, BM_GETCHECK, 0, 0), BST_CHECKED);

    standin::SimulatorProcess simulator;
    ASSERT_TRUE(simulator.Start(Steady(60)));
    // Some samples first: 30 reports of 10 frames.
    EXPECT_TRUE(uitest::PumpUntil([&] { return simulator.ReadTruth().data.size() >= 30; }, 120000));
    SendMessageA(mark, BM_CLICK, 0, 0);
    SendMessageA(mark, BM_CLICK, 0, 0);
    EXPECT_TRUE(CloseKadrel(kadrel, main));
    EXPECT_TRUE(simulator.Stop());

    std::vector<std::string> added;
    for (const std::string& name : RecordingsIn(desktop)) {
        if (!before.count(name)) added.push_back(name);
    }
    ASSERT_EQ(added.size(), 1u);
    const std::string path = desktop + added[0];
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    file.close();
    DeleteFileA(path.c_str());

    EXPECT_EQ(bytes.rfind("\r\n"
                          "[ Premier nombre = FPS moyen des 10 derniers frames ]\r\n"
                          "[ Second nombre = Moyenne mobile des 15 derniers FPS moyens ]\r\n"
                          "\r\n"
                          "Début de l'enregistrement à ",
                          0),
              0u)
        << bytes.substr(0, 300);
    const report::ReadResult read = report::ReadRecording(bytes, added[0]);
    ASSERT_TRUE(read.recording.has_value()) << read.problem;
    const report::Recording& recording = *read.recording;
    EXPECT_EQ(recording.skippedCount, 0u);

    // In this order, among the others (the simulation's start, say).
    const std::vector<report::EventKind> wanted = {
        report::EventKind::RecordingStarted, report::EventKind::Connected, report::EventKind::Mark,
        report::EventKind::Mark, report::EventKind::RecordingStopped};
    std::vector<report::EventKind> found;
    std::vector<int> marks;
    size_t next = 0;
    for (const report::Event& event : recording.events) {
        if (next < wanted.size() && event.kind == wanted[next]) {
            found.push_back(event.kind);
            ++next;
            if (event.kind == report::EventKind::Mark) marks.push_back(event.mark);
        }
    }
    EXPECT_EQ(found, wanted);
    EXPECT_EQ(marks, (std::vector<int>{1, 2}));
    EXPECT_EQ(recording.events.back().kind, report::EventKind::RecordingStopped);

    // The samples came between the connection and the marks, at about 60 frames per second.
    ASSERT_GE(recording.samples.size(), 10u);
    const report::Sample& lastSample = recording.samples.back();
    EXPECT_NEAR(lastSample.smoothed, 60, 6);
    for (const report::Event& event : recording.events) {
        if (event.kind == report::EventKind::Connected) {
            EXPECT_EQ(event.samplesBefore, 0u);
        } else if (event.kind == report::EventKind::Mark) {
            EXPECT_GE(event.samplesBefore, 10u);
        }
    }
}

}  // namespace
