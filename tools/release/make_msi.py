#!/usr/bin/python3
"""Builds the per-user installer from res/release/K52ShuttleNavigate.wxs with
wixl, the same bytes for the same input:

  make_msi.py --version X.Y.Z --bin DIR --icon FILE.ico --license FILE --out FILE.msi

The product code follows from the version (a new version is a new product
that upgrades the old one); the package code from the version and the
packaged files. wixl stamps a fresh package code and the time of the build
into the summary information; both are set here afterwards, the times to
SOURCE_DATE_EPOCH, in place (the stream keeps its size). The cabinet records
each file's modification time, so the files are staged with that time too.
"""

import hashlib
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid

import olefile

import inputs

WXS = pathlib.Path(__file__).resolve().parents[2] / "res" / "release" / "K52ShuttleNavigate.wxs"
# The namespace of the codes derived here; never to change, like the
# UpgradeCode in the .wxs.
NAMESPACE = uuid.UUID("6d2e1c0b-5a47-4f3e-9b52-1c7a0e52d808")
PROGRAMS = ("K52ShuttleNavigate.exe", "k52shuttle-sim.exe")

SUMMARY = "\x05SummaryInformation"
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64


def guid(name):
    return str(uuid.uuid5(NAMESPACE, name)).upper()


def filetime(epoch):
    """Windows' FILETIME: 100 ns steps since 1601-01-01 UTC."""
    return (epoch + 11644473600) * 10_000_000


def fix_summary(stream, package_code, epoch):
    """The summary information property set with its package code and times
    replaced; every other byte as wixl wrote it."""
    data = bytearray(stream)
    section = struct.unpack_from("<I", data, 44)[0]  # the one section's offset
    count = struct.unpack_from("<I", data, section + 4)[0]
    seen = set()
    for i in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
        at = section + offset
        vtype = struct.unpack_from("<I", data, at)[0]
        if pid == PID_REVNUMBER and vtype == VT_LPSTR:
            size = struct.unpack_from("<I", data, at + 4)[0]
            text = ("{%s}" % package_code).encode("ascii") + b"\0"
            if size != len(text):
                raise SystemExit(f"make_msi.py: the package code takes {size} bytes, not {len(text)}")
            data[at + 8:at + 8 + size] = text
            seen.add(pid)
        elif pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM) and vtype == VT_FILETIME:
            struct.pack_into("<Q", data, at + 4, filetime(epoch))
            seen.add(pid)
    missing = {PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM} - seen
    if missing:
        raise SystemExit(f"make_msi.py: no summary property {sorted(missing)} to set")
    return bytes(data)


def main():
    args = inputs.arguments("version", "bin", "icon", "license", "out")
    epoch = inputs.source_date_epoch()

    with tempfile.TemporaryDirectory(prefix="k52-msi-") as work:
        stage = pathlib.Path(work)
        sources = [pathlib.Path(args.bin) / name for name in PROGRAMS]
        staged = {}
        for source, name in [*zip(sources, PROGRAMS), (pathlib.Path(args.license), "LICENSE.txt"),
                             (pathlib.Path(args.icon), "K52ShuttleNavigate.ico")]:
            target = stage / name
            shutil.copyfile(source, target)
            os.utime(target, (epoch, epoch))
            staged[name] = target
        contents = hashlib.sha256()
        for name in sorted(staged):
            contents.update(name.encode() + b"\0" + staged[name].read_bytes())
        product_code = guid("product " + args.version)
        package_code = guid("package " + args.version + " " + contents.hexdigest())

        out = pathlib.Path(args.out).resolve()
        out.parent.mkdir(parents=True, exist_ok=True)
        built = stage / "built.msi"
        # wixl finds the sources relative to the .wxs (absolute ones it
        # mistakes), so the script is staged beside them.
        shutil.copyfile(WXS, stage / WXS.name)
        subprocess.run(["wixl", "--arch", "x64", "-o", built.name,
                        "-D", "Version=" + args.version, "-D", "ProductCode=" + product_code,
                        "-D", "PackageCode=" + package_code, "-D", "BinDir=.",
                        "-D", "IconFile=K52ShuttleNavigate.ico", "-D", "LicenseFile=LICENSE.txt", WXS.name],
                       cwd=stage, check=True)
        with olefile.OleFileIO(str(built), write_mode=True) as msi:
            msi.write_stream(SUMMARY, fix_summary(msi.openstream(SUMMARY).read(), package_code, epoch))
        shutil.move(str(built), out)
    print(f"{out}: product {product_code}, package {package_code}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
