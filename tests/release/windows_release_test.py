#!/usr/bin/python3
"""The Windows release as a player gets it, under Wine on Xvfb (the session
of tests/wine/real_window_test.py, in a prefix of this test's own):

- the MSI: `msiexec /i ... /qn` installs into
  %LOCALAPPDATA%\\Programs\\K52ShuttleNavigate with a Start-menu shortcut and
  an uninstall entry; the installed program starts and Esc writes
  K52Shattle.ini beside it; the MSI of a higher version (made here from the
  same programs) replaces it and keeps that file byte for byte; `msiexec /x`
  removes program, shortcut and entry and keeps the file.
- the zip: exactly its four files, README.txt in UTF-8 with BOM and CRLF,
  Japanese first; its program starts where it is unpacked.

Usage: windows_release_test.py --msi FILE --zip FILE --make-msi make_msi.py
         --bin DIR --icon FILE --license FILE --probe window_probe.exe
         --wine wine64 --wineserver wineserver --prefix DIR --dll-overrides O
         --artefacts DIR [unittest arguments]
"""

import argparse
import glob
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "wine"))
import real_window_test as rw  # noqa: E402

ARGS = None
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
ZIP_MEMBERS = ["K52ShuttleNavigate.exe", "k52shuttle-sim.exe", "LICENSE.txt", "README.txt"]


def msi_property(msi, name):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], stdout=subprocess.PIPE, check=True,
                           timeout=60).stdout.decode()
    for line in table.replace("\r\n", "\n").splitlines()[3:]:
        key, _, value = line.partition("\t")
        if key == name:
            return value
    raise AssertionError(f"{msi} has no property {name}")


def registry_values(key):
    """The values of a registry key of the session's prefix, or None."""
    done = subprocess.run([ARGS.wine, "reg", "query", key], env=rw.SESSION.wine_env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=120)
    if done.returncode != 0:
        return None
    values = {}
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        match = re.match(r"^\s+(\S+)\s+REG_\w+\s*(.*)$", line)
        if match:
            values[match.group(1)] = match.group(2).strip()
    return values


def uninstall_entries(product_code):
    """The uninstall entry of the product, in each view that holds one.
    Windows keeps a per-user product's under HKCU; Wine's installer writes
    every product's under HKLM."""
    found = {}
    for root in ("HKCU", "HKLM"):
        values = registry_values(f"{root}\\{UNINSTALL}\\{product_code}")
        if values is not None:
            found[root] = values
    return found


def squashed(product_code):
    """A product code as Windows Installer names its registry keys: each of
    the first three groups reversed, then each byte's two digits swapped."""
    digits = product_code.strip("{}").replace("-", "")
    return (digits[7::-1] + digits[11:7:-1] + digits[15:11:-1] +
            "".join(digits[i + 1] + digits[i] for i in range(16, 32, 2)))


def per_user_registration(product_code):
    """The product as the installer registers it for this user alone."""
    return registry_values(f"HKCU\\Software\\Microsoft\\Installer\\Products\\{squashed(product_code)}")


class InstalledProgram(rw.Program):
    """The program started where it is, not from a copy."""

    def __init__(self, exe):
        self.env = rw.SESSION.wine_env
        self.folder = os.path.dirname(exe)
        self.name = "K52ShuttleNavigate"
        self.exe = exe
        self.ini = os.path.join(self.folder, "K52Shattle.ini")
        self.process = subprocess.Popen([ARGS.wine, exe], cwd=self.folder, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.main = rw.wait_until(self.find_main, rw.START_TIMEOUT, "the main window")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=30)


class WindowsRelease(unittest.TestCase):
    def msiexec(self, *args, cwd):
        done = subprocess.run([ARGS.wine, "msiexec", *args], cwd=cwd, env=rw.SESSION.wine_env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        self.assertEqual(done.returncode, 0, done.stdout.decode("utf-8", "replace"))

    def run_and_close_with_esc(self, exe):
        program = InstalledProgram(exe)
        self.addCleanup(program.close)
        program.focus()
        program.key("Escape")
        program.wait_exit()
        return program.settings()

    def test_the_msi_installs_for_the_user_upgrades_in_place_and_uninstalls_leaving_the_settings(self):
        users = pathlib.Path(ARGS.prefix) / "drive_c" / "users"
        folder_glob = str(users / "*" / "AppData" / "Local" / "Programs" / "K52ShuttleNavigate")
        shortcut_glob = str(users / "*" / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" /
                            "Programs" / "K52ShuttleNavigate.lnk")
        msi = pathlib.Path(ARGS.msi).resolve()
        version = msi_property(str(msi), "ProductVersion")
        first_code = msi_property(str(msi), "ProductCode")
        # A higher version of the same programs: a new product of the same
        # upgrade code.
        major, minor, patch = (int(n) for n in version.split("."))
        newer_version = f"{major}.{minor}.{patch + 1}"
        scratch = pathlib.Path(tempfile.mkdtemp(prefix="k52-msi-"))
        self.addCleanup(shutil.rmtree, scratch, True)
        newer = scratch / f"K52ShuttleNavigate-{newer_version}-windows-x64.msi"
        subprocess.run([sys.executable, ARGS.make_msi, "--version", newer_version, "--bin", ARGS.bin,
                        "--icon", ARGS.icon, "--license", ARGS.license, "--out", str(newer)],
                       check=True, timeout=300, stdout=subprocess.DEVNULL)
        newer_code = msi_property(str(newer), "ProductCode")
        self.assertNotEqual(newer_code, first_code)
        # The prefix is kept between runs: what a run that failed half-way
        # left installed goes first.
        for code in (first_code, newer_code):
            if uninstall_entries(code):
                self.msiexec("/x", code, "/qn", cwd=scratch)
        for leftover in glob.glob(folder_glob):
            shutil.rmtree(leftover)
        self.assertEqual(uninstall_entries(first_code), {})

        self.msiexec("/i", msi.name, "/qn", cwd=msi.parent)
        folders = glob.glob(folder_glob)
        self.assertEqual(len(folders), 1, folders)
        folder = pathlib.Path(folders[0])
        self.assertEqual(sorted(p.name for p in folder.iterdir()),
                         ["K52ShuttleNavigate.exe", "LICENSE.txt", "k52shuttle-sim.exe"])
        self.assertEqual((folder / "K52ShuttleNavigate.exe").read_bytes(),
                         (pathlib.Path(ARGS.bin) / "K52ShuttleNavigate.exe").read_bytes())
        self.assertEqual(len(glob.glob(shortcut_glob)), 1, "the Start-menu shortcut")
        entries = uninstall_entries(first_code)
        self.assertEqual(len(entries), 1, entries)
        entry = next(iter(entries.values()))
        self.assertEqual((entry.get("DisplayName"), entry.get("DisplayVersion"), entry.get("Publisher")),
                         ("K52ShuttleNavigate", version, "the K52ShuttleNavigate developers"))
        # Registered for this user (a machine-wide install registers under
        # HKCR), with the program icon that the installed-apps list shows.
        registration = per_user_registration(first_code)
        self.assertIsNotNone(registration, "no per-user registration")
        self.assertEqual(registration.get("ProductName"), "K52ShuttleNavigate")
        icon = registration.get("ProductIcon", "")
        self.assertRegex(icon, r"^C:\\")
        icon_file = pathlib.Path(ARGS.prefix) / "drive_c" / icon[3:].replace("\\", "/")
        self.assertEqual(icon_file.read_bytes(), pathlib.Path(ARGS.icon).read_bytes())

        self.assertIn("InstallFolder", registry_values("HKCU\\Software\\K52ShuttleNavigate") or {})

        settings = self.run_and_close_with_esc(str(folder / "K52ShuttleNavigate.exe"))
        self.assertTrue(settings.startswith(b"[SETTING]\r\nSPINPOS=0\r\nPOSX="), settings)

        self.msiexec("/i", newer.name, "/qn", cwd=scratch)
        self.assertEqual(glob.glob(folder_glob), [str(folder)], "installed in the same place")
        self.assertTrue((folder / "K52ShuttleNavigate.exe").is_file())
        self.assertEqual((folder / "K52Shattle.ini").read_bytes(), settings)
        self.assertEqual(uninstall_entries(first_code), {}, "the older version is gone")
        entries = uninstall_entries(newer_code)
        self.assertEqual([e.get("DisplayVersion") for e in entries.values()], [newer_version])
        self.assertEqual(len(glob.glob(shortcut_glob)), 1)

        self.msiexec("/x", newer.name, "/qn", cwd=scratch)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["K52Shattle.ini"])
        self.assertEqual((folder / "K52Shattle.ini").read_bytes(), settings)
        self.assertEqual(glob.glob(shortcut_glob), [])
        self.assertEqual(uninstall_entries(newer_code), {})
        self.assertIsNone(per_user_registration(newer_code))
        # The installer's own key paths go with it; the program keeps nothing
        # in the registry.
        self.assertIsNone(registry_values("HKCU\\Software\\K52ShuttleNavigate"))

    def test_the_zip_holds_its_four_files_and_its_program_runs_where_it_is_unpacked(self):
        with zipfile.ZipFile(ARGS.zip) as archive:
            self.assertEqual(archive.namelist(), ZIP_MEMBERS)
            readme = archive.read("README.txt")
            licence = archive.read("LICENSE.txt")
            folder = pathlib.Path(tempfile.mkdtemp(prefix="k52-zip-"))
            self.addCleanup(shutil.rmtree, folder, True)
            archive.extractall(folder)
        self.assertTrue(readme.startswith(b"\xef\xbb\xbf"), "a UTF-8 byte order mark")
        for name, text in (("README.txt", readme), ("LICENSE.txt", licence)):
            self.assertNotIn(b"\n", text.replace(b"\r\n", b""), name + " has CRLF line ends only")
        readme_text = readme.decode("utf-8")
        self.assertLess(readme_text.index("これは何か"), readme_text.index("What it is"), "Japanese first")
        self.assertIn("K52Shattle.ini", readme_text)
        self.assertIn("Copyright (c) 2008-2026 the K52ShuttleNavigate developers", licence.decode("ascii"))
        settings = self.run_and_close_with_esc(str(folder / "K52ShuttleNavigate.exe"))
        self.assertTrue(settings.startswith(b"[SETTING]\r\nSPINPOS=0\r\nPOSX="), settings)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for name in ("msi", "zip", "make-msi", "bin", "icon", "license", "probe", "wine", "wineserver", "prefix",
                 "dll-overrides", "artefacts"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    rw.ARGS = ARGS
    rw.SESSION = rw.Session()
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    finally:
        rw.SESSION.close()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
