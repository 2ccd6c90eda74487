// The user's decimal and thousands separators, from the locale settings of the control panel.
// Read on every call, so a change the user makes shows at the next use.
#include <windows.h>

#include "NumberText.h"

namespace {

// The locale text for type, or fallback when the locale cannot give it.
std::string UserLocaleText(LCTYPE type, const std::string& fallback) {
    const int size = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, nullptr, 0);
    if (size <= 0) return fallback;
    std::string text(size, '\0');
    const int written = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text.data(), size);
    if (written <= 0) return fallback;
    text.resize(written - 1);  // without its NUL
    return text;
}

}  // namespace

NumberSeparators UserNumberSeparators() {
    const NumberSeparators defaults;
    return {UserLocaleText(LOCALE_SDECIMAL, defaults.decimal),
            UserLocaleText(LOCALE_STHOUSAND, defaults.thousands)};
}
