#!/usr/bin/python3
"""Every place that shows or names the version agrees with project(VERSION)
of CMakeLists.txt, the one place it is typed: the about box's text in the
built program, k52shuttle-sim --version, the Windows version block, the
metainfo's release entry, the Debian package and the MSI, and the names of
the release's files. People are shown "1.0" for 1.0.0: a patch level of 0
is dropped.

Usage: version_test.py --source DIR [--program FILE] [--sim COMMAND...]
                       [--deb FILE] [--msi FILE] [--zip FILE]
Each check runs for what is given; --sim is the command line that starts the
driver (under Wine for the Windows one).
"""

import argparse
import os
import pathlib
import re
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

ARGS = None


def project_version():
    text = (pathlib.Path(ARGS.source) / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.findall(r"^project\(K52ShuttleNavigate VERSION ([0-9]+)\.([0-9]+)\.([0-9]+)\b", text, re.M)
    if len(found) != 1:
        raise AssertionError("CMakeLists.txt names the version in one project() line, found %d" % len(found))
    return tuple(int(n) for n in found[0])


def dotted(numbers):
    return ".".join(str(n) for n in numbers)


def shown(numbers):
    return dotted(numbers[:2]) if numbers[2] == 0 else dotted(numbers)


def utf16_texts_after(data, prefix):
    """Each NUL-ended UTF-16LE text in `data` that starts with `prefix`."""
    texts = []
    key = prefix.encode("utf-16-le")
    at = data.find(key)
    while at >= 0:
        end = at
        while end + 1 < len(data) and data[end:end + 2] != b"\0\0":
            end += 2
        texts.append(data[at:end].decode("utf-16-le", "replace"))
        at = data.find(key, end)
    return texts


class Version(unittest.TestCase):
    def setUp(self):
        self.version = project_version()

    def test_the_about_box_of_the_built_program_shows_the_version(self):
        if not ARGS.program:
            self.skipTest("no program given")
        texts = utf16_texts_after(pathlib.Path(ARGS.program).read_bytes(), "K52ShuttleNavigate Version ")
        self.assertEqual(texts, ["K52ShuttleNavigate Version " + shown(self.version)])

    def test_the_driver_prints_the_version(self):
        if not ARGS.sim:
            self.skipTest("no driver given")
        # Wine's own settings (prefix, quiet) pass through; nothing else does.
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
        env.update({k: v for k, v in os.environ.items() if k.startswith("WINE")})
        done = subprocess.run(ARGS.sim + ["--version"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=120, env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.decode().replace("\r\n", "\n"),
                         "k52shuttle-sim (K52ShuttleNavigate) %s\n" % dotted(self.version))

    def test_the_windows_version_block_carries_the_version(self):
        if not ARGS.program or not ARGS.program.endswith(".exe"):
            self.skipTest("no Windows program given")
        data = pathlib.Path(ARGS.program).read_bytes()
        fixed = data.find(struct.pack("<I", 0xFEEF04BD))
        self.assertGreater(fixed, 0, "no VS_FIXEDFILEINFO")
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, fixed + 8)
        major, minor, patch = self.version
        self.assertEqual((file_ms, file_ls), ((major << 16) | minor, patch << 16))
        self.assertEqual((product_ms, product_ls), ((major << 16) | minor, patch << 16))
        for key in ("FileVersion", "ProductVersion"):
            # The key, its NUL, padding to 32 bits, then the value.
            match = re.search(re.escape(key.encode("utf-16-le")) + rb"\0\0(?:\0\0)?((?:[^\0]\0)+)\0\0", data)
            self.assertIsNotNone(match, key)
            self.assertEqual(match.group(1).decode("utf-16-le"), shown(self.version), key)

    def test_the_metainfo_names_the_version_as_its_latest_release(self):
        path = pathlib.Path(ARGS.source) / "res/desktop/org.k52shuttle.k52shuttlenavigate.metainfo.xml"
        releases = ET.parse(path).getroot().find("releases")
        self.assertIsNotNone(releases)
        self.assertEqual(releases.find("release").get("version"), dotted(self.version))

    def test_the_debian_package_carries_the_version(self):
        if not ARGS.deb:
            self.skipTest("no package given")
        field = subprocess.run(["dpkg-deb", "-f", ARGS.deb, "Version"], stdout=subprocess.PIPE, check=True,
                               timeout=60).stdout.decode().strip()
        self.assertRegex(field, "^" + re.escape(dotted(self.version)) + r"-[0-9]+$")
        self.assertEqual(pathlib.Path(ARGS.deb).name, "k52shuttlenavigate_%s_amd64.deb" % field)

    def test_the_msi_carries_the_version(self):
        if not ARGS.msi:
            self.skipTest("no installer given")
        table = subprocess.run(["msiinfo", "export", ARGS.msi, "Property"], stdout=subprocess.PIPE, check=True,
                               timeout=60).stdout.decode()
        properties = dict(line.split("\t", 1) for line in table.replace("\r\n", "\n").splitlines()[3:] if "\t" in line)
        self.assertEqual(properties.get("ProductVersion"), dotted(self.version))
        self.assertEqual(pathlib.Path(ARGS.msi).name, "K52ShuttleNavigate-%s-windows-x64.msi" % dotted(self.version))

    def test_the_zip_is_named_after_the_version(self):
        if not ARGS.zip:
            self.skipTest("no zip given")
        self.assertEqual(pathlib.Path(ARGS.zip).name, "K52ShuttleNavigate-%s-windows-x64.zip" % dotted(self.version))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    for name in ("program", "deb", "msi", "zip"):
        parser.add_argument("--" + name)
    parser.add_argument("--sim", nargs="+")
    ARGS, rest = parser.parse_known_args()
    result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
