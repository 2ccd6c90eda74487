// Records.h: the SimConnect records the stand-in sends, built as the bytes that travel.
#pragma once

#include "SimConnectTypes.h"

#include <string>
#include <vector>

namespace standin {

using Record = std::vector<BYTE>;

// The answer to Open: the simulator's name and version, then SimConnect's.
Record OpenRecord();
Record QuitRecord();
// uEventID is the client's own id for the event; no notification group.
Record EventRecord(DWORD eventId, DWORD data);
Record ExceptionRecord(DWORD exception, DWORD sendId, DWORD index);
// The header's 40 bytes, then the values as consecutive 8-byte floats.
Record DataRecord(DWORD requestId, DWORD objectId, DWORD defineId, DWORD flags,
                  const std::vector<double>& values);
// A record of any kind: the header and a zero body of that kind's usual size (the header
// alone for kinds without one of their own here).
Record BlankRecord(DWORD kind);

// The application name and versions the OPEN record announces.
constexpr char simulatorName[] = "Simulateur factice";
constexpr DWORD simulatorVersion[4] = {10, 0, 61637, 0};
constexpr DWORD simConnectVersion[4] = {10, 0, 61259, 0};

// Where the values of a data record start: at its last declared field, dwData.
constexpr DWORD dataRecordHeaderSize = sizeof(SIMCONNECT_RECV_SIMOBJECT_DATA) - sizeof(DWORD);
static_assert(dataRecordHeaderSize == 40);

}  // namespace standin
