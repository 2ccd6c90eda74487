// DesktopOverride.cpp: registry values kept, changed and restored.
#include "DesktopOverride.h"

namespace faults {

RegistryValuesKept::RegistryValuesKept(std::vector<Place> places) : places_(std::move(places)) {
    for (const Place& place : places_)
        kept_.push_back(ReadRawValue(place.root, place.keyPath, place.name));
}

RegistryValuesKept::~RegistryValuesKept() {
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& place = places_[i];
        if (kept_[i].exists) {
            WriteRawValue(place.root, place.keyPath, place.name, kept_[i].type, kept_[i].bytes);
        } else {
            DeleteRawValue(place.root, place.keyPath, place.name);
        }
    }
}

DesktopOverride::DesktopOverride(const std::string& folder) {
    WriteRawValue(HKEY_CURRENT_USER, userShellFoldersKey, "Desktop", REG_EXPAND_SZ,
                  StoredText(folder));
    WriteRawValue(HKEY_CURRENT_USER, shellFoldersKey, "Desktop", REG_SZ, StoredText(folder));
}

}  // namespace faults
