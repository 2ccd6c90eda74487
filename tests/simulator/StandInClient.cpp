// StandInClient.cpp: the tests' SimConnect client window.
#include "StandInClient.h"

#include <algorithm>

namespace {

constexpr char windowClass[] = "StandInTestClient";

}  // namespace

StandInClient::StandInClient() {
    static const ATOM registered = [] {
        WNDCLASSA description{};
        description.lpfnWndProc = WindowProc;
        description.hInstance = GetModuleHandleA(nullptr);
        description.lpszClassName = windowClass;
        return RegisterClassA(&description);
    }();
    (void)registered;
    window_ = CreateWindowExA(0, windowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

StandInClient::~StandInClient() {
    Close();
    DestroyWindow(window_);
}

HRESULT StandInClient::Open() {
    if (!SimConnect_Open) return E_FAIL;
    return SimConnect_Open(&handle_, "", window_, userMessage, nullptr, 0);
}

HRESULT StandInClient::Close() {
    if (!handle_ || !SimConnect_Close) return S_FALSE;
    const HRESULT result = SimConnect_Close(handle_);
    handle_ = nullptr;
    return result;
}

DWORD StandInClient::LastPacketId() const {
    DWORD id = 0;
    SimConnect_GetLastSentPacketID(handle_, &id);
    return id;
}

void StandInClient::FetchOne() {
    ++messages_;
    SIMCONNECT_RECV* record = nullptr;
    DWORD size = 0;
    const HRESULT status = SimConnect_GetNextDispatch(handle_, &record, &size);
    if (FAILED(status) || !record) {
        ++failedFetches_;
        lastFailure_ = status;
        return;
    }
    const auto* bytes = reinterpret_cast<const BYTE*>(record);
    records_.emplace_back(bytes, bytes + size);
}

LRESULT CALLBACK StandInClient::WindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == userMessage) {
        if (auto* client =
                reinterpret_cast<StandInClient*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
            client->FetchOne();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool StandInClient::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    return true;
}

void StandInClient::PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}

int StandInClient::WaitForRecord(DWORD kind, std::size_t from, DWORD timeoutMs) {
    std::size_t checked = from;
    int found = -1;
    PumpUntil(
        [&] {
            for (; checked < records_.size(); ++checked) {
                SIMCONNECT_RECV header{};
                std::copy_n(records_[checked].begin(),
                            std::min(records_[checked].size(), sizeof header),
                            reinterpret_cast<BYTE*>(&header));
                if (records_[checked].size() >= sizeof header && header.dwID == kind) {
                    found = static_cast<int>(checked);
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}
