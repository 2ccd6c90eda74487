"""Reads what the release checks need out of a Windows program file, from its bytes: machine,
subsystem, imported functions and resources (the manifest and the version information).

Our own small reader of the documented PE/COFF layout, so that the checks run wherever
Python does and need no Windows tool.
"""
import struct

MACHINE_I386 = 0x014C
MACHINE_AMD64 = 0x8664
SUBSYSTEM_WINDOWS_GUI = 2
RT_VERSION = 16
RT_MANIFEST = 24

_DIRECTORY_IMPORT = 1
_DIRECTORY_RESOURCE = 2
_DIRECTORY_DELAY_IMPORT = 13


class PeError(Exception):
    """The file is not a program file this reader understands."""


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("no MZ header")
        pe = self._u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        self.machine, section_count = struct.unpack_from("<HH", data, pe + 4)
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic not in (0x10B, 0x20B):
            raise PeError("unknown optional header 0x%x" % magic)
        self.is_pe32_plus = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (112 if self.is_pe32_plus else 96)
        directory_count = self._u32(directories - 4)
        self._directories = [
            struct.unpack_from("<II", data, directories + 8 * i) for i in range(directory_count)
        ]
        sections = optional + optional_size
        self._sections = []  # (virtual address, virtual size, raw offset, raw size)
        for i in range(section_count):
            vsize, vaddr, rsize, roffset = struct.unpack_from("<IIII", data, sections + 40 * i + 8)
            self._sections.append((vaddr, max(vsize, rsize), roffset, rsize))

    # --- addresses
    def _u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def _offset(self, rva):
        for vaddr, vsize, roffset, rsize in self._sections:
            if vaddr <= rva < vaddr + vsize:
                if rva - vaddr >= rsize:
                    raise PeError("address 0x%x lies outside the file" % rva)
                return roffset + rva - vaddr
        raise PeError("address 0x%x is in no section" % rva)

    def _directory(self, index):
        if index >= len(self._directories):
            return 0, 0
        return self._directories[index]

    def _c_string(self, rva):
        start = self._offset(rva)
        end = self.data.index(b"\0", start)
        return self.data[start:end].decode("ascii")

    # --- imports
    def imports(self):
        """Every imported function as (dll in lower case, name), an ordinal as "#N".
        Functions loaded on first use (delay-load imports) count as imports too."""
        found = []
        rva, _ = self._directory(_DIRECTORY_IMPORT)
        if rva:
            offset = self._offset(rva)
            while True:
                lookup, _, _, name, first = struct.unpack_from("<IIIII", self.data, offset)
                if not (lookup or name or first):
                    break
                found += self._thunks(self._c_string(name), lookup or first)
                offset += 20
        rva, _ = self._directory(_DIRECTORY_DELAY_IMPORT)
        if rva:
            offset = self._offset(rva)
            while True:
                fields = struct.unpack_from("<8I", self.data, offset)
                if not any(fields):
                    break
                found += self._thunks(self._c_string(fields[1]), fields[4])
                offset += 32
        return found

    def _thunks(self, dll, rva):
        size, fmt = (8, "<Q") if self.is_pe32_plus else (4, "<I")
        ordinal_flag = 1 << (size * 8 - 1)
        offset = self._offset(rva)
        names = []
        while True:
            thunk = struct.unpack_from(fmt, self.data, offset)[0]
            if not thunk:
                return names
            if thunk & ordinal_flag:
                names.append((dll.lower(), "#%d" % (thunk & 0xFFFF)))
            else:
                names.append((dll.lower(), self._c_string((thunk & 0x7FFFFFFF) + 2)))
            offset += size

    # --- resources
    def resource(self, kind, ident):
        """The bytes of the first resource of this type and numeric id (any language), or None."""
        rva, _ = self._directory(_DIRECTORY_RESOURCE)
        if not rva:
            return None
        root = self._offset(rva)
        kinds = self._resource_entries(root, root)
        if kind not in kinds or not kinds[kind][1]:
            return None
        names = self._resource_entries(root, kinds[kind][0])
        if ident not in names or not names[ident][1]:
            return None
        languages = self._resource_entries(root, names[ident][0])
        for offset, is_directory in languages.values():
            if not is_directory:
                data_rva, size = struct.unpack_from("<II", self.data, offset)
                start = self._offset(data_rva)
                return self.data[start:start + size]
        return None

    def _resource_entries(self, root, directory):
        """Numeric entries of one resource directory: id -> (file offset, is a directory)."""
        named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
        entries = {}
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
            if name & 0x80000000:
                continue  # a named entry: our resources are numbered
            entries[name] = (root + (target & 0x7FFFFFFF), bool(target & 0x80000000))
        return entries


def _align4(offset):
    return (offset + 3) & ~3


def _version_block(data, offset):
    """One block of a version resource: (key, value bytes, children, end offset)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_start = offset + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_start = _align4(key_end + 2)
    value_size = value_length * 2 if kind == 1 else value_length  # text counts in characters
    value = data[value_start:value_start + value_size]
    children = []
    child = _align4(value_start + value_size)
    while child < end:
        block = _version_block(data, child)
        children.append(block)
        child = _align4(block[3])
    return key, value, children, end


def version_info(resource):
    """The file version's four numbers and the strings of a version resource."""
    key, value, children, _ = _version_block(resource, 0)
    if key != "VS_VERSION_INFO" or len(value) < 52:
        raise PeError("not a version resource")
    signature, _, ms, ls = struct.unpack_from("<IIII", value)
    if signature != 0xFEEF04BD:
        raise PeError("no fixed file information")
    numbers = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    strings = {}
    for child_key, _, tables, _ in children:
        if child_key != "StringFileInfo":
            continue
        for _, _, entries, _ in tables:
            for name, text, _, _ in entries:
                strings[name] = text.decode("utf-16-le").rstrip("\0")
    return numbers, strings
