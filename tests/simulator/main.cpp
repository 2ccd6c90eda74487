// The stand-in's test program. Its simulators serve a pipe of this process's own, named in
// the environment for the client library, so that a simulator left running elsewhere (the
// demo, another test run) never answers these tests.
#include "StandInProtocol.h"
#include "StandInTest.h"

#include <gtest/gtest.h>

#include <string>

std::string TestPipeName() {
    static const std::string name = "KadrelStandInTest_" + std::to_string(GetCurrentProcessId());
    return name;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetEnvironmentVariableA(standin::pipeNameVariable, TestPipeName().c_str());
    return RUN_ALL_TESTS();
}
