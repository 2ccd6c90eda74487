// SimConnectUnreachable.h: where the stand-in SimConnect.dll is installed for every test, and
// two changes of it for a test's lifetime, undone afterwards:
//  - SimConnectUnreachable hides it (renames it aside), for the tests of a machine without
//    the simulator's library;
//  - SimConnectInSystemFolder hides it and puts a copy in the system folder instead, where
//    older set-ups have it;
//  - SimConnectAssemblies hides it and installs copies as side-by-side assemblies of the
//    versions a test names instead, as the installers of the other FSX releases do.
#pragma once

#include <string>
#include <vector>

namespace standin {

// The installed library: for the 32-bit programs the copy in the side-by-side assembly that
// Kadrel's manifest names, for the 64-bit ones the system folder's.
std::string InstalledSimConnectPath();

class SimConnectUnreachable {
public:
    SimConnectUnreachable();
    ~SimConnectUnreachable();
    SimConnectUnreachable(const SimConnectUnreachable&) = delete;
    SimConnectUnreachable& operator=(const SimConnectUnreachable&) = delete;

    // Whether the installed library (and its assembly's manifest) are out of reach.
    bool Unreachable() const;

private:
    struct Aside {
        std::string path;
        std::string aside;
    };
    std::vector<Aside> hidden_;
};

class SimConnectInSystemFolder {
public:
    SimConnectInSystemFolder();
    ~SimConnectInSystemFolder();
    SimConnectInSystemFolder(const SimConnectInSystemFolder&) = delete;
    SimConnectInSystemFolder& operator=(const SimConnectInSystemFolder&) = delete;

    // Whether the copy is in the system folder and the usual one out of reach.
    bool Installed() const;

private:
    SimConnectUnreachable usual_;
    std::string copy_;
    bool copied_ = false;
};

// For 32-bit programs only (the 64-bit build's manifest names no assembly).
class SimConnectAssemblies {
public:
    // One assembly: its version, and the library it holds (empty: the stand-in).
    struct Assembly {
        std::string version;
        std::string library;
    };
    explicit SimConnectAssemblies(const std::vector<std::string>& versions);
    explicit SimConnectAssemblies(const std::vector<Assembly>& assemblies);
    ~SimConnectAssemblies();
    SimConnectAssemblies(const SimConnectAssemblies&) = delete;
    SimConnectAssemblies& operator=(const SimConnectAssemblies&) = delete;

    // Whether every assembly is installed and the usual one out of reach; if not, why.
    bool Installed() const;
    const std::string& Problem() const { return problem_; }

    // The store folder of one version's assembly, as this class and the tests' install step
    // name it ("x86_microsoft.flightsimulator.simconnect _<token>_<version>_none_<hash>").
    static std::string FolderName(const std::string& version);

private:
    SimConnectUnreachable usual_;
    std::vector<std::string> files_;    // removed when the test ends
    std::vector<std::string> folders_;  // then these
    std::string problem_;
};

}  // namespace standin
