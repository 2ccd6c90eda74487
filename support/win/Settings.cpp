// The program's settings key and the text form of the values stored in it.
#include "Settings.h"

#include <charconv>

#include "FrenchCalendar.h"
#include "Registry.h"
#include "Startup.h"

namespace {

std::string PlainRealText(double x) {
    // Shortest text that reads back as x, without exponent (the parser knows none): up to
    // 309 digits before the dot for the largest doubles, 326 characters for the smallest.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "";
}

}  // namespace

std::string SettingsKey() { return "\\Software\\Vorn Soft\\" + AppName(); }

std::string SettingText(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Text:
            return value.TextValue();
        case ValueKind::Boolean:
            return value.BooleanValue() ? "True" : "False";
        case ValueKind::Integer:
            return std::to_string(value.IntegerValue());
        case ValueKind::Real:
            return PlainRealText(value.RealValue());
        case ValueKind::DateTime:
            return DateText(WithTime, Numeric, Padded, value.RealValue(), WithSeconds);
        case ValueKind::Empty:
        case ValueKind::Null:
            break;
    }
    return "";
}

void SaveSetting(const std::string& name, const Value& value) {
    SaveSettingAt(CurrentUserRoot, name, value);
}

void SaveSettingAt(bool machineRoot, const std::string& name, const Value& value) {
    RegWriteText(machineRoot, SettingsKey(), name, SettingText(value));
}

std::string LoadSetting(const std::string& name) { return LoadSettingAt(CurrentUserRoot, name); }

std::string LoadSettingAt(bool machineRoot, const std::string& name) {
    return RegReadText(machineRoot, SettingsKey(), name);
}
