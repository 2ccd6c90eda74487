// ProgramSymbols.h: where a global variable of a program lies, from the symbol table that
// the MinGW linker leaves in a program file that is not stripped (the COFF symbol table
// of the PE format), as an offset from the program's load address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rig {

// The relative virtual address of the symbol, or nothing when the file has no symbol table
// or no such symbol.
std::optional<std::uint32_t> SymbolAddress(const std::string& programPath, const std::string& name);

}  // namespace rig
