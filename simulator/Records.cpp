// Records.cpp: building the records the stand-in sends.
#include "Records.h"

#include "StandInProtocol.h"

#include <cstring>

namespace standin {
namespace {

// A zeroed record of type T with its header filled in.
template <typename T>
T Header(DWORD kind) {
    T record{};
    record.dwSize = sizeof(T);
    record.dwVersion = recordVersion;
    record.dwID = kind;
    return record;
}

template <typename T>
Record Bytes(const T& record) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&record);
    return Record(bytes, bytes + sizeof record);
}

}  // namespace

Record OpenRecord() {
    auto open = Header<SIMCONNECT_RECV_OPEN>(SIMCONNECT_RECV_ID_OPEN);
    CopyField(open.szApplicationName, simulatorName);
    open.dwApplicationVersionMajor = simulatorVersion[0];
    open.dwApplicationVersionMinor = simulatorVersion[1];
    open.dwApplicationBuildMajor = simulatorVersion[2];
    open.dwApplicationBuildMinor = simulatorVersion[3];
    open.dwSimConnectVersionMajor = simConnectVersion[0];
    open.dwSimConnectVersionMinor = simConnectVersion[1];
    open.dwSimConnectBuildMajor = simConnectVersion[2];
    open.dwSimConnectBuildMinor = simConnectVersion[3];
    return Bytes(open);
}

Record QuitRecord() { return Bytes(Header<SIMCONNECT_RECV_QUIT>(SIMCONNECT_RECV_ID_QUIT)); }

Record EventRecord(DWORD eventId, DWORD data) {
    auto event = Header<SIMCONNECT_RECV_EVENT>(SIMCONNECT_RECV_ID_EVENT);
    event.uGroupID = SIMCONNECT_UNUSED;
    event.uEventID = eventId;
    event.dwData = data;
    return Bytes(event);
}

Record ExceptionRecord(DWORD exception, DWORD sendId, DWORD index) {
    auto record = Header<SIMCONNECT_RECV_EXCEPTION>(SIMCONNECT_RECV_ID_EXCEPTION);
    record.dwException = exception;
    record.dwSendID = sendId;
    record.dwIndex = index;
    return Bytes(record);
}

Record DataRecord(DWORD requestId, DWORD objectId, DWORD defineId, DWORD flags,
                  const std::vector<double>& values) {
    auto data = Header<SIMCONNECT_RECV_SIMOBJECT_DATA>(SIMCONNECT_RECV_ID_SIMOBJECT_DATA);
    data.dwSize = dataRecordHeaderSize + static_cast<DWORD>(sizeof(double) * values.size());
    data.dwRequestID = requestId;
    data.dwObjectID = objectId;
    data.dwDefineID = defineId;
    data.dwFlags = flags;
    data.dwDefineCount = static_cast<DWORD>(values.size());
    Record record(data.dwSize);
    std::memcpy(record.data(), &data, dataRecordHeaderSize);
    if (!values.empty())
        std::memcpy(record.data() + dataRecordHeaderSize, values.data(),
                    sizeof(double) * values.size());
    return record;
}

Record BlankRecord(DWORD kind) {
    switch (kind) {
        case SIMCONNECT_RECV_ID_EXCEPTION:
            return Bytes(Header<SIMCONNECT_RECV_EXCEPTION>(kind));
        case SIMCONNECT_RECV_ID_OPEN:
            return Bytes(Header<SIMCONNECT_RECV_OPEN>(kind));
        case SIMCONNECT_RECV_ID_EVENT:
            return Bytes(Header<SIMCONNECT_RECV_EVENT>(kind));
        case SIMCONNECT_RECV_ID_SIMOBJECT_DATA:
        case SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE: {
            Record record = DataRecord(0, 0, 0, 0, {});
            std::memcpy(record.data() + offsetof(SIMCONNECT_RECV, dwID), &kind, sizeof kind);
            return record;
        }
        default:
            return Bytes(Header<SIMCONNECT_RECV>(kind));
    }
}

}  // namespace standin
