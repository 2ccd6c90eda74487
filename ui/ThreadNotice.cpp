// A message-only window that turns posted notices into calls on its own thread.
#include "ThreadNotice.h"

#include "ErrorBoundary.h"
#include "WindowClass.h"

namespace ui {
namespace {

constexpr char noticeClass[] = "UiThreadNotice";
constexpr UINT noticeMessage = WM_APP + 1;

}  // namespace

ThreadNotice::ThreadNotice() {
    static const char* const className = RegisterWindowClass(noticeClass, WindowProc);
    window_ = CreateMessageOnlyWindow(className, this, "de messages");
}

ThreadNotice::~ThreadNotice() {
    if (!window_) return;
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

bool ThreadNotice::Post() const { return window_ && PostMessageA(window_, noticeMessage, 0, 0); }

LRESULT CALLBACK ThreadNotice::WindowProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    auto* notice = reinterpret_cast<ThreadNotice*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == noticeMessage) {
        if (notice && notice->OnNotice) {
            // The handler runs from a copy: it may destroy this object.
            const std::function<void()> handler = notice->OnNotice;
            CatchToErrorBox([&handler] {
                handler();
                return 0;
            });
        }
        return 0;
    }
    if (message == WM_NCDESTROY && notice) {
        notice->window_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace ui
