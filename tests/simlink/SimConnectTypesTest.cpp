// SimConnectTypesTest.cpp: the enumeration names shown to the user, and the received records'
// field positions as SimConnect writes them.
#include "SimConnectTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SimConnectNames, RecvIdNamesFollowTheirValues) {
    const char* const expected[] = {
        "SIMCONNECT_RECV_ID_NULL",
        "SIMCONNECT_RECV_ID_EXCEPTION",
        "SIMCONNECT_RECV_ID_OPEN",
        "SIMCONNECT_RECV_ID_QUIT",
        "SIMCONNECT_RECV_ID_EVENT",
        "SIMCONNECT_RECV_ID_EVENT_OBJECT_ADDREMOVE",
        "SIMCONNECT_RECV_ID_EVENT_FILENAME",
        "SIMCONNECT_RECV_ID_EVENT_FRAME",
        "SIMCONNECT_RECV_ID_SIMOBJECT_DATA",
        "SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE",
        "SIMCONNECT_RECV_ID_WEATHER_OBSERVATION",
        "SIMCONNECT_RECV_ID_CLOUD_STATE",
        "SIMCONNECT_RECV_ID_ASSIGNED_OBJECT_ID",
        "SIMCONNECT_RECV_ID_RESERVED_KEY",
        "SIMCONNECT_RECV_ID_CUSTOM_ACTION",
        "SIMCONNECT_RECV_ID_SYSTEM_STATE",
        "SIMCONNECT_RECV_ID_CLIENT_DATA",
    };
    for (DWORD n = 0; n < std::size(expected); ++n)
        EXPECT_STREQ(SimConnectRecvIdName(n), expected[n]) << n;
    EXPECT_EQ(SIMCONNECT_RECV_ID_QUIT, 3u);
    EXPECT_EQ(SIMCONNECT_RECV_ID_SIMOBJECT_DATA, 8u);
}

TEST(SimConnectNames, ExceptionNamesFollowTheirValuesWithTheTwoTypeSpellings) {
    const char* const expected[] = {
        "SIMCONNECT_EXCEPTION_NONE",
        "SIMCONNECT_EXCEPTION_ERROR",
        "SIMCONNECT_EXCEPTION_SIZE_MISMATCH",
        "SIMCONNECT_EXCEPTION_UNRECOGNIZED_ID",
        "SIMCONNECT_EXCEPTION_UNOPENED",
        "SIMCONNECT_EXCEPTION_VERSION_MISMATCH",
        "SIMCONNECT_EXCEPTION_TOO_MANY_GROUPS",
        "SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED",
        "SIMCONNECT_EXCEPTION_TOO_MANY_EVENT_NAMES",
        "SIMCONNECT_EXCEPTION_EVENT_ID_DUPLICATE",
        "SIMCONNECT_EXCEPTION_TOO_MANY_MAPS",
        "SIMCONNECT_EXCEPTION_TOO_MANY_OBJECTS",
        "SIMCONNECT_EXCEPTION_TOO_MANY_REQUESTS",
        "SIMCONNECT_EXCEPTION_WEATHER_INVALID_PORT",
        "SIMCONNECT_EXCEPTION_WEATHER_INVALID_METAR",
        "SIMCONNECT_EXCEPTION_WEATHER_UNABLE_TO_GET_OBSERVATION",
        "SIMCONNECT_EXCEPTION_WEATHER_UNABLE_TO_CREATE_STATION",
        "SIMCONNECT_EXCEPTION_WEATHER_UNABLE_TO_REMOVE_STATION",
        "SIMCONNECT_EXCEPTION_INVALID_DATA_Type",
        "SIMCONNECT_EXCEPTION_INVALID_DATA_SIZE",
        "SIMCONNECT_EXCEPTION_DATA_ERROR",
        "SIMCONNECT_EXCEPTION_INVALID_ARRAY",
        "SIMCONNECT_EXCEPTION_CREATE_OBJECT_FAILED",
        "SIMCONNECT_EXCEPTION_LOAD_FLIGHTPLAN_FAILED",
        "SIMCONNECT_EXCEPTION_OPERATION_INVALID_FOR_OBJECT_Type",
        "SIMCONNECT_EXCEPTION_ILLEGAL_OPERATION",
        "SIMCONNECT_EXCEPTION_ALREADY_SUBSCRIBED",
        "SIMCONNECT_EXCEPTION_INVALID_ENUM",
        "SIMCONNECT_EXCEPTION_DEFINITION_ERROR",
        "SIMCONNECT_EXCEPTION_DUPLICATE_ID",
        "SIMCONNECT_EXCEPTION_DATUM_ID",
        "SIMCONNECT_EXCEPTION_OUT_OF_BOUNDS",
    };
    for (DWORD n = 0; n < std::size(expected); ++n)
        EXPECT_STREQ(SimConnectExceptionName(n), expected[n]) << n;
    EXPECT_EQ(SIMCONNECT_EXCEPTION_NAME_UNRECOGNIZED, 7u);
    EXPECT_EQ(SIMCONNECT_EXCEPTION_INVALID_DATA_Type, 18u);
    EXPECT_EQ(SIMCONNECT_EXCEPTION_OPERATION_INVALID_FOR_OBJECT_Type, 24u);
}

TEST(SimConnectNames, ValuesOutsideTheEnumerationsHaveAnUnknownName) {
    for (DWORD n : {17u, 32u, 1000u, 0xFFFFFFFFu})
        EXPECT_STREQ(SimConnectRecvIdName(n), "SIMCONNECT_RECV_ID_UNKNOWN") << n;
    for (DWORD n : {32u, 33u, 1000u, 0xFFFFFFFFu})
        EXPECT_STREQ(SimConnectExceptionName(n), "SIMCONNECT_EXCEPTION_UNKNOWN") << n;
}

template <typename Record, typename Field>
std::ptrdiff_t OffsetOf(const Record& record, const Field& field) {
    return reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&record);
}

TEST(SimConnectRecords, FieldsSitWhereSimConnectWritesThem) {
    const SIMCONNECT_RECV_EXCEPTION exception{};
    EXPECT_EQ(OffsetOf(exception, exception.dwID), 8);
    EXPECT_EQ(OffsetOf(exception, exception.dwException), 12);
    EXPECT_EQ(OffsetOf(exception, exception.dwIndex), 20);

    const SIMCONNECT_RECV_OPEN open{};
    EXPECT_EQ(OffsetOf(open, open.szApplicationName), 12);
    EXPECT_EQ(OffsetOf(open, open.dwApplicationVersionMajor), 268);
    EXPECT_EQ(OffsetOf(open, open.dwSimConnectBuildMinor), 296);

    const SIMCONNECT_RECV_EVENT event{};
    EXPECT_EQ(OffsetOf(event, event.uEventID), 16);
    EXPECT_EQ(OffsetOf(event, event.dwData), 20);

    const SIMCONNECT_RECV_SIMOBJECT_DATA data{};
    EXPECT_EQ(OffsetOf(data, data.dwDefineID), 20);
    EXPECT_EQ(OffsetOf(data, data.dwDefineCount), 36);
    EXPECT_EQ(OffsetOf(data, data.dwData), 40);
}

}  // namespace
