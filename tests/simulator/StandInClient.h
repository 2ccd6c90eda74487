// StandInClient.h: a SimConnect client for the stand-in's tests, through the program's own
// binding: a window that receives the library's user message and, as Kadrel does, fetches
// exactly one record per message, keeping a copy of each.
#pragma once

#include "SimConnectDynamic.h"

#include <windows.h>

#include <functional>
#include <vector>

constexpr DWORD userMessage = 0x0411;

class StandInClient {
public:
    StandInClient();
    ~StandInClient();
    StandInClient(const StandInClient&) = delete;
    StandInClient& operator=(const StandInClient&) = delete;

    HRESULT Open();
    HRESULT Close();
    SimConnectHandle Handle() const { return handle_; }
    DWORD LastPacketId() const;

    // Handles this thread's messages until done() holds or timeoutMs passes; gives done().
    static bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000);
    // Handles messages for that long.
    static void PumpFor(DWORD ms);
    // Until a record of that kind arrives at index from or later; its index in Records(),
    // or -1.
    int WaitForRecord(DWORD kind, std::size_t from = 0, DWORD timeoutMs = 30000);

    const std::vector<std::vector<BYTE>>& Records() const { return records_; }
    int Messages() const { return messages_; }
    int FailedFetches() const { return failedFetches_; }
    // What the last failed fetch answered.
    HRESULT LastFailure() const { return lastFailure_; }

    // The records of one kind, as that record type (copied out of the kept bytes).
    template <typename T>
    std::vector<T> RecordsOf(DWORD kind) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FetchOne();

    HWND window_ = nullptr;
    SimConnectHandle handle_ = nullptr;
    std::vector<std::vector<BYTE>> records_;
    int messages_ = 0;
    int failedFetches_ = 0;
    HRESULT lastFailure_ = S_OK;
};

template <typename T>
std::vector<T> StandInClient::RecordsOf(DWORD kind) const {
    std::vector<T> found;
    for (const auto& bytes : records_) {
        T record{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof record),
                    reinterpret_cast<BYTE*>(&record));
        if (bytes.size() >= sizeof(SIMCONNECT_RECV) && record.dwID == kind) found.push_back(record);
    }
    return found;
}
