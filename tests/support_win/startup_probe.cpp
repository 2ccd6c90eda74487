// Runs the support library's start-up and prints what it established, one "name=value" line
// each. With --deny-machine-root it behaves as for a user without rights on the machine root.
#include <cstdio>
#include <cstring>

#include "win/FileVersion.h"
#include "win/Registry.h"
#include "win/Settings.h"
#include "win/Startup.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--deny-machine-root") == 0) DenyMachineRootForTests(true);
    StartVornUtil();
    std::printf("AppName=%s\n", AppName().c_str());
    std::printf("DesktopFolder=%s\n", DesktopFolder().c_str());
    std::printf("MachineCount=%s\n", LoadSettingAt(MachineRoot, "Lancements").c_str());
    std::printf("UserCount=%s\n", LoadSettingAt(CurrentUserRoot, "Lancements").c_str());
    std::printf("VersionText=%s\n", VersionText(4).c_str());
    return 0;
}
