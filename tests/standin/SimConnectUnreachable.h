// SimConnectUnreachable.h: makes the SimConnect.dll installed in the system folder (the
// stand-in library, put there for every test) unreachable for a test's lifetime, by renaming
// it, for the tests of a machine without SimConnect. The name is restored afterwards.
#pragma once

#include <string>

namespace standin {

// The installed library's path: the system folder's SimConnect.dll.
std::string InstalledSimConnectPath();

class SimConnectUnreachable {
public:
    SimConnectUnreachable();
    ~SimConnectUnreachable();
    SimConnectUnreachable(const SimConnectUnreachable&) = delete;
    SimConnectUnreachable& operator=(const SimConnectUnreachable&) = delete;

    // Whether no SimConnect.dll is left in the system folder.
    bool Unreachable() const;

private:
    std::string installed_;
    std::string aside_;
};

}  // namespace standin
