// Text values in the registry, under the machine or the current-user root.
// Nothing here reports a failure: a read that cannot be done gives empty text, and a write
// that the machine root refuses lands under the same path of the current-user root.
#pragma once

#include <string>

// The root by name, so that a call reads on its own: RegReadText(MachineRoot, path, name).
constexpr bool MachineRoot = true, CurrentUserRoot = false;

// keyPath starts at the root: "\Software\Vorn Soft\Kadrel". The key is created when missing.
void RegWriteText(bool machineRoot, const std::string& keyPath, const std::string& name,
                  const std::string& text);
std::string RegReadText(bool machineRoot, const std::string& keyPath, const std::string& name);

// Test only: while denied, opening any key under the machine root fails with
// ERROR_ACCESS_DENIED, as it does for a user without administrative rights.
void DenyMachineRootForTests(bool denied);
