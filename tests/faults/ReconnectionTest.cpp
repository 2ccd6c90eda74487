// A simulator that dies again and again: Kadrel.exe reconnects after every crash.
#include "KadrelRun.h"
#include "MeterTestProgram.h"
#include "StandInSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool AskedForFrameReports(const standin::Truth& truth) {
    return std::any_of(truth.calls.begin(), truth.calls.end(), [](const standin::TruthCall& call) {
        return call.name == "RequestDataOnSimObject" && call.arguments.size() > 1 &&
               call.arguments[1] == "94";
    });
}

TEST(SimulatorKilled, TwentyTimesInARowGivesTwentyReconnections) {
    rig::KadrelRun kadrel(KadrelProgramPath);
    ASSERT_TRUE(kadrel.WaitForWindow()) << "Kadrel showed no window";
    ASSERT_EQ(kadrel.PanelText(1), " Déconnecté");

    int newClients = 0;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("simulator " + std::to_string(round));
        standin::SimulatorProcess simulator;
        ASSERT_TRUE(simulator.Start());
        ASSERT_TRUE(kadrel.WaitForPanel(1, " Connecté à FSX")) << kadrel.PanelText(1);
        // Connected for real: the new simulator saw a client open and ask for its reports.
        standin::Truth truth;
        ASSERT_TRUE(rig::WaitUntil(
            [&] {
                truth = simulator.ReadTruth();
                return AskedForFrameReports(truth);
            },
            rig::KadrelRun::generousMs));
        newClients += static_cast<int>(
            std::count_if(truth.clients.begin(), truth.clients.end(),
                          [](const standin::TruthClient& client) { return client.connected; }));
        simulator.Kill();
        ASSERT_TRUE(kadrel.WaitForPanel(1, " Déconnecté")) << kadrel.PanelText(1);
    }
    EXPECT_EQ(newClients, 20);
    EXPECT_TRUE(kadrel.Answers());
    EXPECT_EQ(kadrel.PanelText(0), " SimConnect trouvé");
    EXPECT_EQ(kadrel.Close(), 0u);
}

}  // namespace
