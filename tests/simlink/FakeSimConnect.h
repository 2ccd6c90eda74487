// FakeSimConnect.h: what the two stand-in SimConnect libraries of these tests answer, so a
// test can tell which library and which function a bound pointer reached.
#pragma once

#include <windows.h>

// Each bound operation of the full library returns its own success code.
enum FakeAnswer : HRESULT {
    FakeOpenAnswer = 101,
    FakeCloseAnswer,
    FakeGetNextDispatchAnswer,
    FakeSubscribeToSystemEventAnswer,
    FakeAddToDataDefinitionAnswer,
    FakeRequestDataOnSimObjectAnswer,
    FakeGetLastSentPacketIDAnswer,
    FakeFlightSaveAnswer,
};

// Handle given by SimConnect_Open, and packet id given by SimConnect_GetLastSentPacketID,
// in each library.
inline const HANDLE FakeFullHandle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x1111));
inline const HANDLE FakePartialHandle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x2222));
constexpr DWORD FakeFullPacketId = 1001;
constexpr DWORD FakePartialPacketId = 2002;

// Environment variable naming the file the full library creates when it is freed.
constexpr const char* FakeUnloadMarkVariable = "KADREL_FAKE_SIMCONNECT_UNLOAD_MARK";
