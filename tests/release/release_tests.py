#!/usr/bin/env python3
"""Tests of the release tools: the converter of the package's texts (release/WindowsText.cmake)
and the package check (check_package.py), which must catch every fault it is there for.

release_tests.py --cmake CMAKE --program Kadrel.exe --source REPOSITORY
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import unittest
import zipfile

import pe_file

ARGS = None
HERE = pathlib.Path(__file__).resolve().parent

# Every character Windows-1252 has above ASCII (bytes 81, 8D, 8F, 90 and 9D are unused).
CP1252_HIGH = "".join(bytes([b]).decode("cp1252") for b in range(0x80, 0x100)
                      if b not in (0x81, 0x8D, 0x8F, 0x90, 0x9D))

GOOD_GUIDE = "Kadrel 1.0.0.0\r\nMesure de la fréquence d'images, à lire.\r\n".encode("cp1252")
GOOD_LICENCE = "Licence MIT, résumée en français à la tête.\r\n".encode("cp1252")


def convert(text_bytes, version="1.2.3.4"):
    """Runs the converter on the given UTF-8 bytes: (exit code, output bytes, messages)."""
    with tempfile.TemporaryDirectory() as folder:
        source = pathlib.Path(folder) / "source.txt"
        output = pathlib.Path(folder) / "output.txt"
        source.write_bytes(text_bytes)
        run = subprocess.run([ARGS.cmake, f"-DINPUT={source}", f"-DOUTPUT={output}",
                              f"-DVERSION={version}", "-P",
                              str(pathlib.Path(ARGS.source) / "release" / "WindowsText.cmake")],
                             capture_output=True, text=True)
        data = output.read_bytes() if output.exists() else None
        return run.returncode, data, run.stdout + run.stderr


class WindowsTextTests(unittest.TestCase):
    def test_every_windows_1252_character_becomes_its_byte_and_lines_end_in_cr_lf(self):
        text = ("Kadrel @KADREL_VERSION@\n" + CP1252_HIGH + "\n\tTab, « guillemets » et €\n"
                # Characters whose bytes, once converted, could look like a UTF-8 sequence.
                + "Ã« Â© Ã©tÃ©\n\n")
        code, data, messages = convert(text.encode("utf-8"))
        self.assertEqual(code, 0, messages)
        expected = text.replace("@KADREL_VERSION@", "1.2.3.4").replace("\n", "\r\n")
        self.assertEqual(data, expected.encode("cp1252"))

    def test_refuses_what_windows_1252_cannot_hold_naming_the_line(self):
        cases = {
            "a character outside Windows-1252": ("première\nflèche → ici\n", ":2:"),
            "a byte-order mark": ("\ufeffKadrel\n", ":1:"),
            "an undefined byte's code point": ("ok\nok\n\u0081\n", ":3:"),
            "a control character": ("ok\x07\n", ":1:"),
        }
        for case, (text, where) in cases.items():
            with self.subTest(case):
                code, data, messages = convert(text.encode("utf-8"))
                self.assertNotEqual(code, 0)
                self.assertIn(where, messages)
                self.assertIsNone(data)

    def test_refuses_a_source_with_cr_or_nul(self):
        for source in (b"ligne\r\nsuivante\r\n", b"ligne\rsuivante\n", b"ligne\0suivante\n"):
            with self.subTest(source):
                code, data, messages = convert(source)
                self.assertNotEqual(code, 0)
                self.assertIn("LF line ends", messages)
                self.assertIsNone(data)


class PackageCheckTests(unittest.TestCase):
    """Each case makes a package with one fault from good parts and runs the check on it."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="kadrel-release-tests-")
        cls.program = pathlib.Path(ARGS.program).read_bytes()
        cls.imports = pathlib.Path(ARGS.source) / "release" / "windows7-imports.txt"

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def check(self, files, version="1.0.0.0", programs=("Kadrel.exe",), imports=None):
        package = pathlib.Path(self.folder.name) / "package.zip"
        with zipfile.ZipFile(package, "w") as archive:
            for name, data in files.items():
                archive.writestr(name, data)
        run = subprocess.run(
            [sys.executable, "-B", str(HERE / "check_package.py"), str(package),
             "--version", version, "--programs", *programs,
             "--texts", "LISEZMOI.txt", "LICENCE.txt",
             "--imports", str(imports or self.imports),
             "--check-exe", str(pathlib.Path(ARGS.source) / "scripts" / "check-exe.sh")],
            capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def good_files(self):
        return {"Kadrel.exe": self.program, "LISEZMOI.txt": GOOD_GUIDE,
                "LICENCE.txt": GOOD_LICENCE}

    def test_a_good_package_passes(self):
        code, messages = self.check(self.good_files())
        self.assertEqual(code, 0, messages)

    def test_faults_of_the_texts_are_found(self):
        cases = {
            "saved as UTF-8": ("LISEZMOI.txt", GOOD_GUIDE.decode("cp1252").encode("utf-8"),
                               "UTF-8 bytes"),
            "with a byte-order mark": ("LICENCE.txt", b"\xEF\xBB\xBF" + GOOD_LICENCE,
                                       "byte-order mark"),
            "with LF line ends": ("LISEZMOI.txt", GOOD_GUIDE.replace(b"\r\n", b"\n"),
                                  "not CR LF"),
            "with a lone CR": ("LICENCE.txt", GOOD_LICENCE.replace(b", ", b"\r"), "not CR LF"),
            "without accents": ("LICENCE.txt", b"MIT License\r\n", "no \"\u00e9\""),
            "with a byte 1252 leaves unused": ("LISEZMOI.txt", GOOD_GUIDE + b"\x81\r\n",
                                               "not valid Windows-1252"),
            "without the version": ("LISEZMOI.txt", GOOD_GUIDE.replace(b"1.0.0.0", b"1.0"),
                                    "does not name the version"),
        }
        for case, (name, data, message) in cases.items():
            with self.subTest(case):
                files = self.good_files()
                files[name] = data
                code, messages = self.check(files)
                self.assertNotEqual(code, 0)
                self.assertIn(message, messages)

    def test_what_must_never_or_always_be_inside_is_checked(self):
        stand_in = dict(self.good_files(), **{"SimConnect.dll": b"MZ"})
        code, messages = self.check(stand_in)
        self.assertNotEqual(code, 0)
        self.assertIn("SimConnect.dll: the simulator's library", messages)

        code, messages = self.check(self.good_files(), programs=("Kadrel.exe", "KadrelRapport.exe"))
        self.assertNotEqual(code, 0)
        self.assertIn("missing from the package: KadrelRapport.exe", messages)

        in_folder = {"Kadrel/" + name: data for name, data in self.good_files().items()}
        code, messages = self.check(in_folder)
        self.assertNotEqual(code, 0)
        self.assertIn("not expected in the package: Kadrel/Kadrel.exe", messages)

    def test_a_version_other_than_the_projects_is_found(self):
        code, messages = self.check(self.good_files(), version="1.2.0.0")
        self.assertNotEqual(code, 0)
        self.assertIn("FILEVERSION is 1.0.0.0, the project's version is 1.2.0.0", messages)
        self.assertIn("\"FileVersion\" string is '1.0.0.0'", messages)

    def test_an_import_nobody_checked_for_windows_7_is_found(self):
        imports = sorted(set(pe_file.PeFile(self.program).imports()))
        dropped = next(entry for entry in imports if entry[1] == "GetTickCount64")
        shortened = pathlib.Path(self.folder.name) / "imports.txt"
        shortened.write_text("\n".join(f"{dll}!{function}" for dll, function in imports
                                       if (dll, function) != dropped) + "\n")
        code, messages = self.check(self.good_files(), imports=shortened)
        self.assertNotEqual(code, 0)
        self.assertIn("not checked for Windows 7: kernel32.dll!GetTickCount64", messages)

    def test_a_program_that_is_no_windows_gui_program_is_found(self):
        cases = {
            "not a program at all": (b"not a program", "cannot be read"),
            # The same program marked for the console: subsystem 3 instead of 2.
            "a console program": (self.with_subsystem(3), "not a GUI program"),
        }
        for case, (data, message) in cases.items():
            with self.subTest(case):
                code, messages = self.check(dict(self.good_files(), **{"Kadrel.exe": data}))
                self.assertNotEqual(code, 0)
                self.assertIn(message, messages)

    def with_subsystem(self, subsystem):
        data = bytearray(self.program)
        pe = int.from_bytes(data[0x3C:0x40], "little")
        data[pe + 24 + 68:pe + 24 + 70] = subsystem.to_bytes(2, "little")
        return bytes(data)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--program", required=True, help="the 32-bit Kadrel.exe of the build")
    parser.add_argument("--source", required=True, help="the repository")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
