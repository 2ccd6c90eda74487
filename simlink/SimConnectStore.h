// SimConnectStore.h: the FSX client libraries that the system's side-by-side store holds
// (%WINDIR%\WinSxS), for the binding's last fallback: a library whose version no manifest
// of the program names is still loaded, by its full path. The store is the system's own
// folder, written by installers only, so loading from it opens no planting hole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An assembly version: major, minor, build, revision.
using AssemblyVersion = std::array<std::uint16_t, 4>;

// "10.0.61259.0".
std::string AssemblyVersionText(const AssemblyVersion& version);

// The version in the name of a store folder of the x86 SimConnect assembly
// ("x86_microsoft.flightsimulator.simconnect_<key>_<version>_<rest>", letters in any case;
// Wine keeps the name's trailing blank before the key); nothing for any other folder.
std::optional<AssemblyVersion> SimConnectStoreFolderVersion(const std::string& folderName);

struct StoreSimConnect {
    AssemblyVersion version;
    std::string library;  // full path of its SimConnect.dll
};

// Every x86 SimConnect assembly folder of the store holding a SimConnect.dll, the highest
// version first.
std::vector<StoreSimConnect> StoreSimConnectLibraries();
