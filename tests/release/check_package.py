#!/usr/bin/env python3
"""Checks the ZIP a pilot downloads, as it will reach them:

- it holds exactly the programs and texts named, at its top (so no SimConnect library and
  nothing of the stand-in simulator);
- each program is a 32-bit (i386) Windows GUI program that needs no MinGW DLL, carries its
  application manifest (resource type 24, id 1) and a version resource whose FILEVERSION
  and "FileVersion" string are the project's version, and imports only functions that were
  checked to exist on Windows 7 (the reviewed list);
- each text is Windows-1252 (no byte-order mark, no UTF-8 sequence, its French accents as
  single bytes) with CR LF line ends, and the guide names the version.

check_package.py ZIP --version 1.0.0.0 --programs Kadrel.exe ... --texts LISEZMOI.txt ...
    --imports release/windows7-imports.txt --check-exe scripts/check-exe.sh
    --check-manifest tests/kit/check-release-manifest.sh
"""
import argparse
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

import pe_file

MINGW_DLL = re.compile(r"libgcc|libstdc|libwinpthread|mingw", re.IGNORECASE)
# A UTF-8 sequence: what a text saved as UTF-8 shows where the guide wants one 1252 byte.
UTF8_SEQUENCE = re.compile(rb"[\xC2-\xDF][\x80-\xBF]|[\xE0-\xEF][\x80-\xBF]{2}")
# French letters every text of the package uses, as their Windows-1252 bytes.
FRENCH_ACCENTS = {b"\xE9": "é", b"\xE0": "à"}


class Findings:
    def __init__(self):
        self.problems = []

    def fail(self, text):
        self.problems.append(text)


def read_reviewed_imports(path):
    reviewed = set()
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            dll, _, function = line.partition("!")
            reviewed.add((dll.lower(), function))
    return reviewed


def check_contents(archive, expected, found):
    names = archive.namelist()
    for name in names:
        lowered = name.lower()
        if "simconnect" in lowered or "standin" in lowered or "simulator" in lowered:
            found.fail(f"{name}: the simulator's library and the stand-in simulator "
                       "are never shipped")
    missing = sorted(set(expected) - set(names))
    unexpected = sorted(set(names) - set(expected))
    if missing:
        found.fail("missing from the package: " + ", ".join(missing))
    if unexpected:
        found.fail("not expected in the package: " + ", ".join(unexpected))
    if len(names) != len(set(names)):
        found.fail("the package holds a name twice")
    bad = archive.testzip()
    if bad:
        found.fail(f"{bad}: damaged in the ZIP")


def check_program(name, data, path, args, reviewed, found):
    pe = pe_file.PeFile(data)
    if pe.machine != pe_file.MACHINE_I386 or pe.is_pe32_plus:
        found.fail(f"{name}: not a 32-bit (i386) program (machine 0x{pe.machine:04x})")
    if pe.subsystem != pe_file.SUBSYSTEM_WINDOWS_GUI:
        found.fail(f"{name}: not a GUI program (subsystem {pe.subsystem})")

    manifest = pe.resource(pe_file.RT_MANIFEST, 1)
    if manifest is None:
        found.fail(f"{name}: no application manifest (resource type 24, id 1)")
    elif not (manifest.lstrip().startswith(b"<?xml") and b"<assembly" in manifest):
        found.fail(f"{name}: the manifest resource holds no assembly manifest")

    version = pe.resource(pe_file.RT_VERSION, 1)
    if version is None:
        found.fail(f"{name}: no version resource")
    else:
        numbers, strings = pe_file.version_info(version)
        wanted = tuple(int(part) for part in args.version.split("."))
        wanted += (0,) * (4 - len(wanted))
        if numbers != wanted:
            found.fail(f"{name}: FILEVERSION is {'.'.join(map(str, numbers))}, "
                       f"the project's version is {args.version}")
        if strings.get("FileVersion") != args.version:
            found.fail(f"{name}: the \"FileVersion\" string is {strings.get('FileVersion')!r}, "
                       f"the project's version is {args.version}")

    imports = set(pe.imports())
    mingw = sorted({dll for dll, _ in imports if MINGW_DLL.search(dll)})
    if mingw:
        found.fail(f"{name}: needs MinGW DLLs: {', '.join(mingw)}")
    unreviewed = sorted(imports - reviewed)
    if unreviewed:
        found.fail(f"{name}: imports functions not checked for Windows 7: "
                   + ", ".join(f"{dll}!{function}" for dll, function in unreviewed)
                   + f" (see the head of {args.imports} for how to check and add them)")

    # The shared checks of the build's own program files, run on the shipped copy.
    scripts = [[args.check_exe, str(path), "i686"]]
    if name == "Kadrel.exe" and args.check_manifest:
        scripts.append([args.check_manifest, str(path)])
    for command in scripts:
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            found.fail(f"{name}: {pathlib.Path(command[0]).name} failed: "
                       + (run.stderr or run.stdout).strip())


def check_text(name, data, args, found):
    if not data:
        found.fail(f"{name}: empty")
        return
    if data.startswith(b"\xEF\xBB\xBF") or data.startswith(b"\xFF\xFE"):
        found.fail(f"{name}: starts with a byte-order mark")
    try:
        data.decode("cp1252")
    except UnicodeDecodeError as error:
        found.fail(f"{name}: not valid Windows-1252 at byte {error.start}")
    sequence = UTF8_SEQUENCE.search(data)
    if sequence:
        line = data.count(b"\n", 0, sequence.start()) + 1
        found.fail(f"{name}:{line}: holds UTF-8 bytes {sequence.group().hex(' ')}, "
                   "not Windows-1252")
    for byte, letter in FRENCH_ACCENTS.items():
        if byte not in data:
            found.fail(f"{name}: no \"{letter}\" as the Windows-1252 byte {byte.hex()}")
    lone = re.search(rb"(?<!\r)\n|\r(?!\n)", data)
    if lone:
        line = data.count(b"\n", 0, lone.start()) + 1
        found.fail(f"{name}:{line}: a line end that is not CR LF")
    elif not data.endswith(b"\r\n"):
        found.fail(f"{name}: the last line has no CR LF")
    if name == args.guide and f"Kadrel {args.version}".encode() not in data:
        found.fail(f"{name}: does not name the version (\"Kadrel {args.version}\")")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("zip")
    parser.add_argument("--version", required=True)
    parser.add_argument("--programs", nargs="+", required=True)
    parser.add_argument("--texts", nargs="+", required=True)
    parser.add_argument("--guide", default="LISEZMOI.txt")
    parser.add_argument("--imports", required=True)
    parser.add_argument("--check-exe", required=True)
    parser.add_argument("--check-manifest")
    args = parser.parse_args()

    found = Findings()
    reviewed = read_reviewed_imports(args.imports)
    try:
        archive = zipfile.ZipFile(args.zip)
    except (OSError, zipfile.BadZipFile) as error:
        print(f"{args.zip}: cannot be opened as a ZIP: {error}", file=sys.stderr)
        return 1
    with archive, tempfile.TemporaryDirectory(prefix="kadrel-package-") as folder:
        names = set(archive.namelist())
        check_contents(archive, args.programs + args.texts, found)
        for name in args.programs:
            if name in names:
                data = archive.read(name)
                path = pathlib.Path(folder) / name
                path.write_bytes(data)
                try:
                    check_program(name, data, path, args, reviewed, found)
                except (pe_file.PeError, struct.error, ValueError, IndexError) as error:
                    found.fail(f"{name}: cannot be read as a Windows program file ({error})")
        for name in args.texts:
            if name in names:
                check_text(name, archive.read(name), args, found)

    if found.problems:
        print(f"{args.zip}:", file=sys.stderr)
        for problem in found.problems:
            print("  " + problem, file=sys.stderr)
        return 1
    print(f"{args.zip}: {', '.join(sorted(names))}: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
