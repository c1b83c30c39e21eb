#!/usr/bin/env python3
"""Packs the program and its Russian read-me into the download zip and writes SHA256SUMS.

The zip is the same bytes whenever and wherever it is made: its entries come in a fixed
order with a fixed time and fixed attributes, and nothing of the machine or the user goes
in. The read-me is stored as UTF-16 (little-endian, with a byte order mark) and with CR LF
line ends: Notepad reads that correctly on every Windows, whatever the system's code page.
"""

import argparse
import hashlib
import os
import zipfile

# The zip format's earliest date: the entries carry no time of the build.
ENTRY_TIME = (1980, 1, 1, 0, 0, 0)
README_NAME = "ПРОЧТИ.txt"
UNIX = 3


def readme_bytes(path):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    lines = text.replace("\r\n", "\n").split("\n")
    return b"\xff\xfe" + "\r\n".join(lines).encode("utf-16-le")


def entry(name, mode):
    info = zipfile.ZipInfo(name, date_time=ENTRY_TIME)
    info.create_system = UNIX
    info.external_attr = (0o100000 | mode) << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def write_atomically(path, write):
    temporary = path + ".part"
    with open(temporary, "wb") as target:
        write(target)
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--readme", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--sums", required=True)
    arguments = parser.parse_args()

    with open(arguments.program, "rb") as source:
        program = source.read()
    contents = [
        (entry("tsvetnyak.exe", 0o755), program),
        (entry(README_NAME, 0o644), readme_bytes(arguments.readme)),
    ]

    def write_zip(target):
        # Non-ASCII names are stored in UTF-8 and flagged as such.
        with zipfile.ZipFile(target, "w") as archive:
            for info, data in contents:
                archive.writestr(info, data, compresslevel=9)

    write_atomically(arguments.zip, write_zip)
    with open(arguments.zip, "rb") as source:
        archive = source.read()

    sums = "".join(
        f"{hashlib.sha256(data).hexdigest()}  {name}\n"
        for name, data in [(os.path.basename(arguments.zip), archive), ("tsvetnyak.exe", program)]
    )
    write_atomically(arguments.sums, lambda target: target.write(sums.encode("ascii")))


if __name__ == "__main__":
    main()
