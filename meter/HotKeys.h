// The main window's two global hot keys, which work whichever window has the focus (the
// simulator's in full screen too): Ctrl+Shift+F9 places a numbered mark, Ctrl+Shift+F10
// starts or stops recording. FSX's default key assignments give the function keys alone to
// the throttle, the flaps and the views, and with Ctrl or Ctrl+Shift only F1 to F4 (propeller
// and mixture), so these two reach Kadrel without taking anything from the pilot; F12 stays
// free for debuggers, as Windows asks.
//
// The holder registers both for the window when it is made and releases them when it goes.
// A combination that another program holds stays that program's: the window names it
// (TakenText) and its button and check box work as before.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

enum class TMainHotKey { Mark = 1, Record = 2 };

// The keys' names as the pilot reads them (French keyboards call Shift "Maj").
inline constexpr char markHotKeyName[] = "Ctrl+Maj+F9";
inline constexpr char recordHotKeyName[] = "Ctrl+Maj+F10";

// One system-wide hot key of a window: WM_HOTKEY with its id comes to the window while the
// holder lives. Held down, the keys give one WM_HOTKEY, not one per keyboard repeat
// (MOD_NOREPEAT, from Windows 7 on; Wine 8 and 10 repeat all the same).
class RegisteredHotKey {
public:
    RegisteredHotKey(HWND window, int id, UINT modifiers, UINT key);
    ~RegisteredHotKey();
    RegisteredHotKey(const RegisteredHotKey&) = delete;
    RegisteredHotKey& operator=(const RegisteredHotKey&) = delete;

    // False when another program (or another window) holds the combination.
    bool Registered() const { return registered_; }

private:
    HWND window_;
    int id_;
    bool registered_;
};

class TMainHotKeys {
public:
    explicit TMainHotKeys(HWND window);

    // The status text naming the combinations another program holds (" Raccourci
    // Ctrl+Maj+F9 déjà pris"); empty when Kadrel holds both.
    std::string TakenText() const;

    // The hot key a WM_HOTKEY's identifier stands for; none for any other.
    static std::optional<TMainHotKey> FromId(int id);

private:
    RegisteredHotKey mark_;
    RegisteredHotKey record_;
};
