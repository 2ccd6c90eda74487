// FakeSimConnectPartial.cpp: a stand-in SimConnect library for the tests that exports only
// a few entry points (the first and last of the table, Open and GetLastSentPacketID), as
// an older or damaged library might. Never shipped.
#include "FakeSimConnect.h"
#include "SimConnectTypes.h"

#define FAKE_EXPORT extern "C" __declspec(dllexport) HRESULT __stdcall

FAKE_EXPORT SimConnect_MapClientEventToSimEvent() { return S_OK; }

FAKE_EXPORT SimConnect_Open(SimConnectHandle* phSimConnect, const char*, HWND, DWORD, HANDLE,
                            DWORD) {
    *phSimConnect = FakePartialHandle;
    return S_OK;
}

FAKE_EXPORT SimConnect_GetLastSentPacketID(SimConnectHandle, DWORD* pdwSendID) {
    *pdwSendID = FakePartialPacketId;
    return S_OK;
}

FAKE_EXPORT SimConnect_FlightPlanLoad() { return S_OK; }
