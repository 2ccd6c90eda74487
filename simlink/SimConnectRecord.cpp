// SimConnectRecord.cpp: decoding of received records from their bytes. Each kind's fields
// are copied into a fixed-width struct of SimConnect's wire layout (32-bit fields, no
// padding), and only once the record is known to hold all of them.
#include "SimConnectRecord.h"

#include "SimConnectNames.h"

#include <algorithm>
#include <cstring>

namespace {

struct HeaderFields {
    std::uint32_t size;
    std::uint32_t version;
    std::uint32_t id;
};

struct ExceptionFields {
    HeaderFields header;
    std::uint32_t exception;
    std::uint32_t sendId;
    std::uint32_t index;
};

struct OpenFields {
    HeaderFields header;
    char applicationName[256];
    std::uint32_t applicationVersion[4];
    std::uint32_t simConnectVersion[4];
    // Two reserved fields follow in SimConnect's layout; they are not read.
};

struct EventFields {
    HeaderFields header;
    std::uint32_t groupId;
    std::uint32_t eventId;
    std::uint32_t data;
};

// The values start where the layout's dwData field stands: right after these.
struct DataFields {
    HeaderFields header;
    std::uint32_t requestId;
    std::uint32_t objectId;
    std::uint32_t defineId;
    std::uint32_t flags;
    std::uint32_t entryNumber;
    std::uint32_t outOf;
    std::uint32_t defineCount;
};

static_assert(sizeof(HeaderFields) == RecordHeaderSize);
static_assert(sizeof(ExceptionFields) == 24);
static_assert(sizeof(OpenFields) == 300);
static_assert(sizeof(EventFields) == 24);
static_assert(sizeof(DataFields) == 40);

// Copies the first sizeof(Fields) bytes into fields, when the record holds that many.
template <typename Fields>
bool ReadFields(const unsigned char* bytes, std::size_t readable, Fields& fields) {
    if (readable < sizeof(Fields)) return false;
    std::memcpy(&fields, bytes, sizeof(Fields));
    return true;
}

ReceivedRecord DecodeException(const unsigned char* bytes, std::size_t readable) {
    ExceptionFields fields;
    if (!ReadFields(bytes, readable, fields)) return UnreadableRecord{};
    return ReceivedException{fields.exception, fields.sendId, fields.index};
}

ReceivedRecord DecodeOpen(const unsigned char* bytes, std::size_t readable) {
    OpenFields fields;
    if (!ReadFields(bytes, readable, fields)) return UnreadableRecord{};
    ReceivedOpen open;
    const char* name = fields.applicationName;
    open.applicationName.assign(name, std::find(name, name + sizeof fields.applicationName, '\0'));
    std::copy_n(fields.applicationVersion, 4, open.applicationVersion);
    std::copy_n(fields.simConnectVersion, 4, open.simConnectVersion);
    return open;
}

ReceivedRecord DecodeEvent(const unsigned char* bytes, std::size_t readable) {
    EventFields fields;
    if (!ReadFields(bytes, readable, fields)) return UnreadableRecord{};
    return ReceivedEvent{fields.eventId, fields.data};
}

ReceivedRecord DecodeData(const unsigned char* bytes, std::size_t readable) {
    DataFields fields;
    if (!ReadFields(bytes, readable, fields)) return UnreadableRecord{};
    ReceivedData data;
    data.defineId = fields.defineId;
    const std::size_t held = (readable - sizeof(DataFields)) / sizeof(double);
    data.values.resize(std::min<std::size_t>(fields.defineCount, held));
    data.valuesMissing = fields.defineCount > held;
    if (!data.values.empty())
        std::memcpy(data.values.data(), bytes + sizeof(DataFields),
                    data.values.size() * sizeof(double));
    return data;
}

// "name vA.B.C.D"
std::string NameAndVersion(const std::string& name, const std::uint32_t (&version)[4]) {
    std::string text = name + " v";
    for (int part = 0; part < 4; ++part) {
        if (part > 0) text += '.';
        text += std::to_string(version[part]);
    }
    return text;
}

}  // namespace

std::uint32_t DeclaredRecordSize(const void* header) {
    std::uint32_t size;
    std::memcpy(&size, header, sizeof size);
    return size;
}

ReceivedRecord DecodeSimConnectRecord(const void* bytes, std::size_t size) {
    if (!bytes || size < RecordHeaderSize) return UnreadableRecord{};
    const auto* record = static_cast<const unsigned char*>(bytes);
    HeaderFields header;
    std::memcpy(&header, record, sizeof header);
    // The record is read no further than it says it reaches, nor than the caller allows.
    const std::size_t readable = std::min<std::size_t>(size, header.size);
    if (readable < RecordHeaderSize) return UnreadableRecord{};

    switch (header.id) {
        case SIMCONNECT_RECV_ID_EXCEPTION:
            return DecodeException(record, readable);
        case SIMCONNECT_RECV_ID_OPEN:
            return DecodeOpen(record, readable);
        case SIMCONNECT_RECV_ID_QUIT:
            return ReceivedQuit{};
        case SIMCONNECT_RECV_ID_EVENT:
            return DecodeEvent(record, readable);
        case SIMCONNECT_RECV_ID_SIMOBJECT_DATA:
            return DecodeData(record, readable);
        default:
            return ReceivedOther{header.id};
    }
}

std::string ExceptionText(const ReceivedException& record) {
    return std::string(SimConnectExceptionName(record.exception)) + "(" +
           std::to_string(record.exception) + ") dwSendID=" + std::to_string(record.sendId) +
           " dwIndex=" + std::to_string(record.index);
}

std::string VersionText(const ReceivedOpen& record) {
    return NameAndVersion(record.applicationName, record.applicationVersion) + ", " +
           NameAndVersion("SimConnect", record.simConnectVersion);
}
