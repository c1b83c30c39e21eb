#!/usr/bin/env python3
"""Opens the download as a player gets it and checks what is in it, then unpacks it into
an empty folder for the test that starts the program from there.

Checks: SHA256SUMS names the zip and the program with their true sums; the zip holds
exactly the program and ПРОЧТИ.txt, with fixed times; the program inside is the one the
build made: a 32-bit Windows program with no time stamp, no symbols, no build folder and
no DLL it needs beside it; ПРОЧТИ.txt is UTF-16 with a byte order mark and CR LF
line ends, holds only letters of the Russian Windows code page and names the version.
"""

import argparse
import hashlib
import os
import shutil
import struct
import sys
import zipfile

README_NAME = "ПРОЧТИ.txt"
ENTRY_TIME = (1980, 1, 1, 0, 0, 0)
UTF8_NAME_FLAG = 0x800
# What every Windows has: the program takes nothing else from a DLL, the compiler's
# runtime (libstdc++, libgcc, winpthread) being linked in.
WINDOWS_DLLS = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "COMCTL32.DLL", "COMDLG32.DLL",
                "SHELL32.DLL", "ADVAPI32.DLL", "MSVCRT.DLL"}


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def check_sums(checks, sums_path, zip_name, zip_bytes, program):
    with open(sums_path, "rb") as source:
        text = source.read().decode("ascii")
    expected = f"{sha256(zip_bytes)}  {zip_name}\n{sha256(program)}  tsvetnyak.exe\n"
    checks.expect(text == expected, f"SHA256SUMS reads {text!r}, expected {expected!r}")


def imported_dlls(program, optional, sections):
    """The names of the DLLs in the import table, upper-case."""

    def offset(rva):
        for size, address, raw in sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f"address {rva:#x} in no section")

    # The import table is the second entry of the data directories.
    imports = struct.unpack_from("<I", program, optional + 96 + 8)[0]
    names = []
    at = offset(imports)
    while any(program[at : at + 20]):
        name = offset(struct.unpack_from("<I", program, at + 12)[0])
        names.append(program[name : program.index(b"\0", name)].decode("ascii").upper())
        at += 20
    return names


def check_program(checks, program, folders):
    if not checks.expect(program[:2] == b"MZ", "tsvetnyak.exe is no Windows program"):
        return
    pe = struct.unpack_from("<I", program, 0x3C)[0]
    if not checks.expect(program[pe : pe + 4] == b"PE\0\0", "no PE header"):
        return
    machine, sections, stamp, symbols_at, symbols = struct.unpack_from("<HHIII", program, pe + 4)
    optional = pe + 24
    magic = struct.unpack_from("<H", program, optional)[0]
    subsystem = struct.unpack_from("<H", program, optional + 68)[0]
    checks.expect(machine == 0x14C and magic == 0x10B, "not a 32-bit x86 program")
    checks.expect(subsystem == 2, f"subsystem {subsystem}, not a window program (2)")
    checks.expect(stamp == 0, f"the PE header carries a time stamp {stamp:#x}")
    checks.expect(symbols_at == 0 and symbols == 0, f"{symbols} symbols left in the program")
    optional_size = struct.unpack_from("<H", program, pe + 20)[0]
    table = optional + optional_size
    names = [program[table + 40 * i : table + 40 * i + 8].rstrip(b"\0") for i in range(sections)]
    # Long section names (.debug_info...) live in the symbols' string table: "/4" etc.
    left = [name for name in names if name.startswith(b".debug") or name.startswith(b"/")]
    checks.expect(not left, f"debug sections left: {left}")
    # Each section's size and address in memory, and where it lies in the file.
    sections_at = [
        struct.unpack_from("<II", program, table + 40 * i + 8)
        + struct.unpack_from("<I", program, table + 40 * i + 20)
        for i in range(sections)
    ]
    dlls = imported_dlls(program, optional, sections_at)
    foreign = sorted(set(dlls) - WINDOWS_DLLS)
    checks.expect(dlls and not foreign, f"the program needs DLLs beside it: {foreign or dlls}")
    for folder in folders:
        checks.expect(os.fsencode(folder) not in program, f"the program names the folder {folder}")


def check_readme(checks, data, version):
    if not checks.expect(data[:2] == b"\xff\xfe", "ПРОЧТИ.txt has no UTF-16LE byte order mark"):
        return
    try:
        text = data[2:].decode("utf-16-le")
    except UnicodeDecodeError as error:
        checks.expect(False, f"ПРОЧТИ.txt is no clean UTF-16LE: {error}")
        return
    checks.expect("\ufffd" not in text and "\ufeff" not in text, "ПРОЧТИ.txt holds stray marks")
    lone = text.replace("\r\n", "").count("\n") + text.replace("\r\n", "").count("\r")
    checks.expect(lone == 0, f"ПРОЧТИ.txt has {lone} line ends that are not CR LF")
    checks.expect(text.count("\r\n") > 20, "ПРОЧТИ.txt is hardly a text")
    strange = sorted({c for c in text if not c.isprintable() and c not in "\r\n"})
    checks.expect(not strange, f"ПРОЧТИ.txt holds control characters {strange}")
    try:
        text.encode("cp1251")
    except UnicodeEncodeError as error:
        checks.expect(False, f"ПРОЧТИ.txt holds {error.object[error.start]!r}, not in cp1251")
    for words in (f"Цветняк, версия {version}", "tsvetnyak.dat", "скрытый", "Wine",
                  "Esc", "правой кнопкой", "SHA256SUMS"):
        checks.expect(words in text, f"ПРОЧТИ.txt does not say {words!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--sums", required=True)
    parser.add_argument("--program", required=True, help="the .exe the build made")
    parser.add_argument("--version", required=True)
    parser.add_argument("--folder", action="append", default=[], help="must not be named")
    parser.add_argument("--unpack-to", required=True)
    arguments = parser.parse_args()

    checks = Checks()
    zip_name = f"tsvetnyak-{arguments.version}-win32.zip"
    checks.expect(os.path.basename(arguments.zip) == zip_name, f"the zip is not {zip_name}")
    with open(arguments.zip, "rb") as source:
        zip_bytes = source.read()
    with open(arguments.program, "rb") as source:
        built = source.read()
    check_sums(checks, arguments.sums, zip_name, zip_bytes, built)

    with zipfile.ZipFile(arguments.zip) as archive:
        checks.expect(archive.testzip() is None, "an entry of the zip is damaged")
        entries = archive.infolist()
        names = [info.filename for info in entries]
        checks.expect(names == ["tsvetnyak.exe", README_NAME], f"the zip holds {names}")
        for info in entries:
            checks.expect(info.date_time == ENTRY_TIME, f"{info.filename} dated {info.date_time}")
            checks.expect(info.compress_type == zipfile.ZIP_DEFLATED, f"{info.filename} not packed")
        for info in entries:
            if not info.filename.isascii():
                checks.expect(info.flag_bits & UTF8_NAME_FLAG, f"{info.filename}: no UTF-8 flag")
        if "tsvetnyak.exe" in names:
            program = archive.read("tsvetnyak.exe")
            checks.expect(program == built, "the program in the zip is not the one built")
            check_program(checks, program, arguments.folder)
        if README_NAME in names:
            check_readme(checks, archive.read(README_NAME), arguments.version)

        if not checks.failures:
            shutil.rmtree(arguments.unpack_to, ignore_errors=True)
            os.makedirs(arguments.unpack_to)
            archive.extractall(arguments.unpack_to)
            unpacked = sorted(os.listdir(arguments.unpack_to))
            checks.expect(unpacked == sorted(names), f"unpacked {unpacked}")

    for failure in checks.failures:
        print(f"FAILED: {failure}")
    if checks.failures:
        return 1
    print(f"{zip_name}: the program and {README_NAME} as expected, unpacked into "
          f"{arguments.unpack_to}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
