#!/usr/bin/python3
"""Builds the portable zip of the Windows build, the same bytes for the same
input:

  make_zip.py --version X.Y.Z --bin DIR --readme README.txt --license LICENSE --out FILE.zip

It holds K52ShuttleNavigate.exe, k52shuttle-sim.exe, LICENSE.txt and
README.txt, in that order, at its top. The two texts get CRLF line ends and
README.txt a UTF-8 byte order mark, so that Notepad shows them right; its
@VERSION@ becomes the version. Every member carries SOURCE_DATE_EPOCH as its
time and fixed permissions.
"""

import pathlib
import sys
import time
import zipfile

import inputs


def windows_text(text, bom):
    lines = text.replace("\r\n", "\n").split("\n")
    return ("\ufeff" if bom else "").encode() + "\r\n".join(lines).encode("utf-8")


def main():
    args = inputs.arguments("version", "bin", "readme", "license", "out")
    epoch = inputs.source_date_epoch()
    # A zip's times are calendar fields; those of UTC keep them the same
    # wherever the release is made. The format starts at 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    binaries = pathlib.Path(args.bin)
    readme = pathlib.Path(args.readme).read_text(encoding="utf-8").replace("@VERSION@", args.version)
    members = [
        ("K52ShuttleNavigate.exe", (binaries / "K52ShuttleNavigate.exe").read_bytes()),
        ("k52shuttle-sim.exe", (binaries / "k52shuttle-sim.exe").read_bytes()),
        ("LICENSE.txt", windows_text(pathlib.Path(args.license).read_text(encoding="utf-8"), bom=False)),
        ("README.txt", windows_text(readme, bom=True)),
    ]
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    partial = out.with_name(out.name + ".part")
    with zipfile.ZipFile(partial, "w") as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix owner or mode in the entry
            info.external_attr = 0x20  # the archive attribute, as Windows writes it
            archive.writestr(info, data, compresslevel=9)
    partial.replace(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
