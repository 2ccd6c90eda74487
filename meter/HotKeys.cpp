// The main window's hot keys, registered with the system for the window's lifetime.
#include "HotKeys.h"

namespace {

constexpr UINT ctrlShift = MOD_CONTROL | MOD_SHIFT;

}  // namespace

RegisteredHotKey::RegisteredHotKey(HWND window, int id, UINT modifiers, UINT key)
    : window_(window),
      id_(id),
      registered_(RegisterHotKey(window, id, modifiers | MOD_NOREPEAT, key) != FALSE) {}

RegisteredHotKey::~RegisteredHotKey() {
    if (registered_) UnregisterHotKey(window_, id_);
}

TMainHotKeys::TMainHotKeys(HWND window)
    : mark_(window, static_cast<int>(TMainHotKey::Mark), ctrlShift, VK_F9),
      record_(window, static_cast<int>(TMainHotKey::Record), ctrlShift, VK_F10) {}

std::string TMainHotKeys::TakenText() const {
    if (mark_.Registered() && record_.Registered()) return {};
    // Short enough for the connection panel at the window's smallest width.
    if (!mark_.Registered() && !record_.Registered())
        return std::string(" Raccourcis ") + markHotKeyName + " et F10 déjà pris";
    return std::string(" Raccourci ") + (mark_.Registered() ? recordHotKeyName : markHotKeyName) +
           " déjà pris";
}

std::optional<TMainHotKey> TMainHotKeys::FromId(int id) {
    if (id == static_cast<int>(TMainHotKey::Mark)) return TMainHotKey::Mark;
    if (id == static_cast<int>(TMainHotKey::Record)) return TMainHotKey::Record;
    return std::nullopt;
}
