// Start-up of the support library: fixes AppName and DesktopFolder, then counts the launch
// once for the machine and once for the user in the value "Lancements" of the settings key.
#include "Startup.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "NumberText.h"
#include "Registry.h"
#include "Settings.h"
#include "TextFields.h"
#include "ValueParser.h"

namespace {

std::string appName;
std::string desktopFolder;
bool started = false;

const char* const launchCountName = "Lancements";

std::string RemoveAll(std::string text, const std::string& part) {
    if (part.empty()) return text;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// A stored count, written in the user's grouped format. The parser knows an apostrophe or a
// space between groups but would read "1.234" or "1,234" as a decimal number and reject a
// no-break space, so any other thousands separator is taken out first. A figure beyond the
// parser's whole numbers (32 bits) is no launch count (a megabyte of digits planted in the
// registry, say): it counts as 0, as unreadable text does, instead of a number hundreds of
// digits long that every later start would carry on.
double LaunchCountFromText(const std::string& text) {
    const std::string separator = UserNumberSeparators().thousands;
    const bool parserKnowsIt =
        separator.size() == 1 && (separator[0] == '\'' || separator[0] == ' ');
    const double count = TextToValue(parserKnowsIt ? text : RemoveAll(text, separator)).AsDouble();
    return std::isfinite(count) && std::abs(count) <= std::numeric_limits<std::int32_t>::max()
               ? count
               : 0;
}

std::string LaunchCountText(double count) {
    return NumText(Value::Real(count), ' ', ShowZero, 0, Grouped, NoSign);
}

std::string NameWithoutExtension(const std::string& path) {
    const std::string fileName = path.substr(path.find_last_of('\\') + 1);
    return fileName.substr(0, fileName.size() < 4 ? 0 : fileName.size() - 4);
}

void CountLaunches() {
    // The user's own count is read before the machine count is written: when the machine root
    // refuses the write, that write lands on this very value, and the user's count then
    // overwrites it instead of counting on from the machine's number.
    const double userCount = LaunchCountFromText(LoadSettingAt(CurrentUserRoot, launchCountName));

    const double machineCount = LaunchCountFromText(LoadSettingAt(MachineRoot, launchCountName));
    SaveSettingAt(MachineRoot, launchCountName, Value::Text(LaunchCountText(machineCount + 1)));

    SaveSettingAt(CurrentUserRoot, launchCountName, Value::Text(LaunchCountText(userCount + 1)));
}

}  // namespace

std::string ProgramFilePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "";
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // cut short: try again with more room
    }
}

void StartVornUtil() {
    if (started) return;
    started = true;

    appName = NameWithoutExtension(ProgramFilePath());
    desktopFolder = WithTrailingBackslash(RegReadText(
        CurrentUserRoot, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
        "Desktop"));
    CountLaunches();
}

const std::string& AppName() { return appName; }
const std::string& DesktopFolder() { return desktopFolder; }
