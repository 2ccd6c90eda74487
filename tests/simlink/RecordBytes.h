// RecordBytes.h: SimConnect records written out byte by byte, as the library hands them
// over (little-endian 32-bit fields, 8-byte values), for the decoding and session tests.
// Every builder can be told to declare another size or value count than the record holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace records {

using Bytes = std::vector<unsigned char>;

inline void Put32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

inline void PutDouble(Bytes& bytes, double value) {
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.insert(bytes.end(), raw, raw + sizeof raw);
}

// Sets the record's dwSize to its real size.
inline Bytes& Sized(Bytes& bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(size >> (8 * i));
    return bytes;
}

// Sets the record's dwSize to size, whatever it holds.
inline Bytes WithDeclaredSize(Bytes bytes, std::uint32_t size) {
    for (int i = 0; i < 4 && i < int(bytes.size()); ++i)
        bytes[i] = static_cast<unsigned char>(size >> (8 * i));
    return bytes;
}

// The first n bytes, with dwSize saying n.
inline Bytes Cut(Bytes bytes, std::size_t n) {
    bytes.resize(n);
    return WithDeclaredSize(std::move(bytes), static_cast<std::uint32_t>(n));
}

inline Bytes Header(std::uint32_t id) {
    Bytes bytes;
    Put32(bytes, 0);  // dwSize, set by Sized
    Put32(bytes, 4);  // dwVersion
    Put32(bytes, id);
    return bytes;
}

inline Bytes Plain(std::uint32_t id) {
    Bytes bytes = Header(id);
    return Sized(bytes);
}

inline Bytes Exception(std::uint32_t code, std::uint32_t sendId, std::uint32_t index) {
    Bytes bytes = Header(1);
    Put32(bytes, code);
    Put32(bytes, sendId);
    Put32(bytes, index);
    return Sized(bytes);
}

struct Version {
    std::uint32_t major, minor, buildMajor, buildMinor;
};

// The name fills the 256-character field, cut or padded with NULs.
inline Bytes Open(const std::string& applicationName, Version application, Version simConnect) {
    Bytes bytes = Header(2);
    std::string name = applicationName;
    name.resize(256, '\0');
    bytes.insert(bytes.end(), name.begin(), name.end());
    for (const Version& version : {application, simConnect}) {
        Put32(bytes, version.major);
        Put32(bytes, version.minor);
        Put32(bytes, version.buildMajor);
        Put32(bytes, version.buildMinor);
    }
    Put32(bytes, 0);  // dwReserved1
    Put32(bytes, 0);  // dwReserved2
    return Sized(bytes);
}

inline Bytes StandardOpen() { return Open("Simulateur", {10, 0, 61637, 0}, {10, 0, 61259, 0}); }

inline Bytes Quit() { return Plain(3); }

inline Bytes Event(std::uint32_t eventId, std::uint32_t data) {
    Bytes bytes = Header(4);
    Put32(bytes, 0);  // uGroupID
    Put32(bytes, eventId);
    Put32(bytes, data);
    return Sized(bytes);
}

// A data record holding values; dwDefineCount says declaredCount (by default their number).
inline Bytes Data(std::uint32_t defineId, const std::vector<double>& values,
                  long long declaredCount = -1) {
    Bytes bytes = Header(8);
    Put32(bytes, 0);  // dwRequestID
    Put32(bytes, 0);  // dwObjectID
    Put32(bytes, defineId);
    Put32(bytes, 0);  // dwFlags
    Put32(bytes, 1);  // dwentrynumber
    Put32(bytes, 1);  // dwoutof
    Put32(bytes, static_cast<std::uint32_t>(declaredCount < 0 ? values.size() : declaredCount));
    for (double value : values)
        PutDouble(bytes, value);
    return Sized(bytes);
}

}  // namespace records
