// ProgramSymbols.cpp: reading the PE headers, the section table and the COFF symbol table.
#include "ProgramSymbols.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace rig {
namespace {

// Copies the bytes out, since a record at any file offset may be misaligned for T; T must be
// trivially copyable. On false, value is left as it was.
template <typename T>
bool ReadAt(const std::vector<char>& file, std::size_t offset, T& value) {
    // The offset is checked first, because the unsigned subtraction would wrap round for an offset
    // past the end.
    if (offset > file.size() || file.size() - offset < sizeof value) return false;
    std::memcpy(&value, file.data() + offset, sizeof value);
    return true;
}

}  // namespace

std::optional<std::uint32_t> SymbolAddress(const std::string& programPath,
                                           const std::string& name) {
    std::ifstream in(programPath, std::ios::binary);
    // A file that cannot be opened gives an empty vector, so the first ReadAt fails and the result
    // is nothing.
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());

    IMAGE_DOS_HEADER dos;
    DWORD signature = 0;
    IMAGE_FILE_HEADER header;
    // The order matters: e_lfanew locates the signature, and the file header follows it directly.
    if (!ReadAt(file, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE ||
        !ReadAt(file, dos.e_lfanew, signature) || signature != IMAGE_NT_SIGNATURE ||
        !ReadAt(file, dos.e_lfanew + sizeof signature, header) || header.PointerToSymbolTable == 0)
        return std::nullopt;

    // 32-bit x86 programs carry C-level names with a leading underscore.
    const std::string symbolSought = header.Machine == IMAGE_FILE_MACHINE_I386 ? "_" + name : name;
    const std::size_t sections =
        dos.e_lfanew + sizeof signature + sizeof header + header.SizeOfOptionalHeader;
    const std::size_t symbols = header.PointerToSymbolTable;
    // The string table starts right after the symbols, 18 bytes each: 100 symbols put it 1,800
    // bytes on.
    const std::size_t strings = symbols + std::size_t{header.NumberOfSymbols} * IMAGE_SIZEOF_SYMBOL;

    for (DWORD i = 0; i < header.NumberOfSymbols; ++i) {
        IMAGE_SYMBOL symbol;
        if (!ReadAt(file, symbols + std::size_t{i} * IMAGE_SIZEOF_SYMBOL, symbol)) break;
        std::string symbolName;
        // Names of up to eight characters sit in the record itself, without a NUL when all eight
        // are used.
        if (symbol.N.Name.Short != 0) {
            const char* shortName = reinterpret_cast<const char*>(symbol.N.ShortName);
            symbolName.assign(shortName, strnlen(shortName, sizeof symbol.N.ShortName));
        } else {
            const std::size_t at = strings + symbol.N.Name.Long;
            if (at < file.size())
                symbolName.assign(file.data() + at, strnlen(file.data() + at, file.size() - at));
        }
        // Auxiliary records are not symbols; they must be skipped before the continue below.
        i += symbol.NumberOfAuxSymbols;
        // Section numbers count from 1; zero and negative ones mark symbols that lie in no
        // section.
        if (symbolName != symbolSought || symbol.SectionNumber <= 0 ||
            symbol.SectionNumber > header.NumberOfSections)
            continue;
        IMAGE_SECTION_HEADER section;
        if (!ReadAt(file, sections + (symbol.SectionNumber - 1) * sizeof section, section))
            return std::nullopt;
        // Value is the offset within the section: a section at 0x5000 and a value of 0x40 give
        // 0x5040.
        return section.VirtualAddress + symbol.Value;
    }
    return std::nullopt;
}

}  // namespace rig
