// RAII holders for the USER objects the toolkit makes outside its controls: the icons it
// loads from the program's resources and the hidden windows of its own. Each destroys its
// object with the one function that frees that kind, on every path.
#pragma once

#include <windows.h>

#include <utility>

namespace ui {

template <typename Handle, BOOL(WINAPI* Destroy)(Handle)>
class UserObject {
public:
    UserObject() = default;
    explicit UserObject(Handle handle) : handle_(handle) {}
    UserObject(const UserObject&) = delete;
    UserObject& operator=(const UserObject&) = delete;
    ~UserObject() { Reset(); }

    Handle Get() const { return handle_; }
    // Destroys the object held, if any, and holds handle instead.
    void Reset(Handle handle = nullptr) {
        if (Handle old = std::exchange(handle_, handle)) Destroy(old);
    }

private:
    Handle handle_ = nullptr;
};

using OwnedIcon = UserObject<HICON, &DestroyIcon>;
using OwnedWindow = UserObject<HWND, &DestroyWindow>;

}  // namespace ui
