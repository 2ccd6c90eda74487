// SimConnectAssemblies.h: resource ids of the manifests that name, one each, the later FSX
// client libraries the binding falls back on when the program's own manifest finds none
// (see SimConnectDynamic.cpp). Kadrel.exe carries them (simlink/assemblies/ holds the
// manifests and the resource lines); so does any test program that exercises the fallback.
// Plain definitions only: the resource compiler reads this file too.
#pragma once

// Type 24 (manifest) resources above the ids Windows reserves for its own use (1 to 16).
#define IDR_SIMCONNECT_FSX_SP2 201        // 10.0.61259.0, FSX SP2 and Acceleration
#define IDR_SIMCONNECT_FSX_SP1 202        // 10.0.61242.0, FSX SP1
#define IDR_SIMCONNECT_FSX_STEAM 203      // 10.0.62615.0, FSX Steam Edition
#define IDR_SIMCONNECT_FSX_STEAM_OLD 204  // 10.0.62613.0, earlier Steam Edition builds
