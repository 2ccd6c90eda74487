// SimulatorMain.cpp: the stand-in simulator, a stand-in for the flight simulator on machines
// without it (tests and demo only, never shipped). Kadrel, or a test, reaches it through our
// stand-in SimConnect.dll; it produces visual frames at the rate its scenario or its window
// sets, answers data requests and subscriptions, and can write the truth of every frame.
//
//   StandInSimulator.exe [--scenario FILE] [--truth FILE] [--truth-without-frames]
//                        [--pipe NAME] [--hidden]
//
//   --scenario FILE  plays the script in FILE (commands: see Scenario.cpp); without it the
//                    frames flow at 60 per second until the window closes
//   --truth FILE     writes every frame, data record, client and call to FILE (format: see
//                    TruthWriter.cpp)
//   --truth-without-frames
//                    leaves the frame lines out of the truth file (runs at thousands of
//                    frames a second, where the data lines tell enough)
//   --pipe NAME      serves the pipe \\.\pipe\NAME instead of the default one; the client
//                    library then needs KADREL_STANDIN_PIPE=NAME (see StandInProtocol.h)
//   --hidden         never shows the window (tests); a WM_CLOSE to it still stops cleanly
//
// Exit codes: 0 after a clean stop, 2 for a faulty command line or scenario, 3 when the
// truth file cannot be written, 4 when the pipe cannot be created.
#include "Application.h"
#include "DemoWindow.h"
#include "FrameLoop.h"
#include "PipeServer.h"
#include "Scenario.h"
#include "Simulator.h"
#include "StandInProtocol.h"
#include "TruthWriter.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr char title[] = "Simulateur factice";

// Clients get this long to read their QUIT record and leave before the pipe is cut.
constexpr DWORD quitLingerMs = 2000;

struct Options {
    std::string scenario;
    std::string truth;
    bool truthFrames = true;
    std::string pipeName = standin::defaultPipeName;
    bool hidden = false;
};

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--hidden") {
            options.hidden = true;
        } else if (option == "--scenario" && hasValue) {
            options.scenario = argv[++i];
        } else if (option == "--truth" && hasValue) {
            options.truth = argv[++i];
        } else if (option == "--truth-without-frames") {
            options.truthFrames = false;
        } else if (option == "--pipe" && hasValue) {
            options.pipeName = argv[++i];
        } else if (error.empty()) {
            // Read on: a --hidden further on still keeps the message box away.
            error = "Option inconnue ou incomplète : " + option +
                    "\nUsage : StandInSimulator [--scenario FICHIER] [--truth FICHIER] "
                    "[--truth-without-frames] [--pipe NOM] [--hidden]";
        }
    }
    return error.empty();
}

int Fail(const std::string& message, bool hidden, int exitCode) {
    OutputDebugStringA((message + "\n").c_str());
    if (!hidden) MessageBoxA(nullptr, message.c_str(), title, MB_OK | MB_ICONERROR);
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Options options;
    std::string error;
    if (!ParseOptions(__argc, __argv, options, error)) return Fail(error, options.hidden, 2);
    const bool hidden = options.hidden;

    standin::Scenario scenario;
    if (!options.scenario.empty() && !standin::LoadScenario(options.scenario, scenario, error))
        return Fail(error, hidden, 2);
    const std::string pipePath = standin::PipePath(options.pipeName);
    if (pipePath.empty()) return Fail("Nom de canal refusé : " + options.pipeName, hidden, 2);
    standin::TruthWriter truth;
    if (!options.truth.empty() && !truth.Open(options.truth, options.truthFrames))
        return Fail("Impossible d'écrire le fichier de vérité " + options.truth, hidden, 3);

    ui::Application application;
    application.SetTitle(title);
    standin::DemoWindow* window = nullptr;
    application.CreateForm(window);
    const HWND windowHandle = window->Handle();

    standin::Simulator simulator(truth);
    // The scenario's quit closes the window, which is the clean stop.
    standin::FrameLoop frames(simulator, std::move(scenario),
                              [windowHandle] { PostMessageA(windowHandle, WM_CLOSE, 0, 0); });
    // Shown before the pipe opens: whoever sees the pipe ready also finds the window shown.
    if (!options.hidden) window->Show();
    standin::PipeServer server(simulator);
    if (!server.Start(pipePath, error)) return Fail(error, hidden, 4);
    window->Connect(simulator, frames, [&] {
        frames.Stop();
        server.StopAccepting();
        simulator.QuitAll();
        server.Stop(quitLingerMs);
    });
    frames.Start();

    if (!options.hidden) return application.Run();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
