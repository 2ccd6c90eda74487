// FakeSimConnectScript.h: what the scriptable stand-in SimConnect library and its tests
// share: the handle it gives out and its control functions, exported beside the SimConnect
// operations under these names.
#pragma once

#include <windows.h>

// The connection handle SimConnect_Open gives; calls show it as "h".
inline const HANDLE FakeScriptHandle = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x5150));

// Forgets every call and record, and answers Open with success again.
using FakeScriptResetProc = void (*)();
// What SimConnect_Open answers from now on (a failure code keeps the connection closed).
using FakeScriptSetOpenAnswerProc = void (*)(HRESULT answer);
// Queues a record of size bytes; GetNextDispatch reports reportedSize with it. With post,
// the user message announces it once the connection is open.
using FakeScriptQueueRecordProc = void (*)(const void* bytes, DWORD size, DWORD reportedSize,
                                           BOOL post);
// The simulator dies without a QUIT: the window is told once, and every fetch answers
// status until the connection is closed.
using FakeScriptLoseSimulatorProc = void (*)(HRESULT status);
using FakeScriptQueuedRecordsProc = DWORD (*)();
// The window and the event given to the last successful Open.
using FakeScriptWindowProc = HWND (*)();
using FakeScriptEventProc = HANDLE (*)();
// Tells the session a record waits when none does.
using FakeScriptAnnounceNothingProc = void (*)();
// The calls made so far, one line of text each: "Subscribe(h, 11, Pause)".
using FakeScriptCallCountProc = DWORD (*)();
using FakeScriptCallProc = DWORD (*)(DWORD index, char* buffer, DWORD bufferSize);
