// The program's own settings: text values in its key "\Software\Vorn Soft\<AppName>".
#pragma once

#include <string>

#include "Value.h"
#include "Registry.h"  // MachineRoot, CurrentUserRoot

// "\Software\Vorn Soft\" followed by AppName(); built anew on each call.
std::string SettingsKey();

// How a value is stored: text as it is, booleans as "True" or "False", integers in plain
// decimal, reals in plain decimal with a dot, date-times as "dd.mm.yyyy, hh:mm:ss";
// empty and null as empty text. Every form reads back through TextToValue or TextToBool.
std::string SettingText(const Value& value);

void SaveSetting(const std::string& name, const Value& value);  // current user
void SaveSettingAt(bool machineRoot, const std::string& name, const Value& value);
std::string LoadSetting(const std::string& name);  // current user; empty when unset
std::string LoadSettingAt(bool machineRoot, const std::string& name);
