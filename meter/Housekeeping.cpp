// The main window's caption and stored options.
#include "Housekeeping.h"

#include "TextFields.h"
#include "win/FileVersion.h"
#include "win/Settings.h"

namespace {

constexpr char noPauseSetting[] = "NoPause";
constexpr char recSetting[] = "Rec";

}  // namespace

std::string MainCaption() { return VersionText(4) + " © " + ContactAddress; }

MainOptions LoadMainOptions() {
    MainOptions options;
    options.showDuringPauses = !TextToBool(LoadSetting(noPauseSetting));
    options.record = TextToBool(LoadSetting(recSetting));
    return options;
}

void SaveMainOptions(const MainOptions& options) {
    SaveSetting(noPauseSetting, Value::Boolean(!options.showDuringPauses));
    SaveSetting(recSetting, Value::Boolean(options.record));
}
