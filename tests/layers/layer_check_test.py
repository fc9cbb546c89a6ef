#!/usr/bin/env python3
"""The layer check against a copy of the tree with one fault planted in it:
each plant must fail the check with its own message, and the copy without a
plant must pass it (so the check is not failing everything).

  layer_check_test.py --source <tree> --manifest <build>/layers.txt
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None

# (what is planted, file, the line put at its top, expected message)
PLANTS = [
    ("a Qt include in ui/", "ui/about_dlg.h", "#include <QWidget>",
     "ui/about_dlg.h:1: includes the Qt header <QWidget>: only platform/ includes Qt"),
    ("a lower-case Qt include in app/", "app/k52shuttle_app.cpp", "#include <qdrawutil.h>",
     "app/k52shuttle_app.cpp:1: includes the Qt header <qdrawutil.h>"),
    ("a settings/ include in timetable/", "timetable/engine.h", '#include "settings/profile.h"',
     'timetable/engine.h:1: includes "settings/profile.h": a header of timetable/ includes only its own folder'),
    ("the same fault seen as a link timetable does not state", "timetable/engine.h", '#include "settings/profile.h"',
     "timetable/engine.h:1: a public header of k52_timetable includes k52_settings; k52_timetable must link it PUBLIC"),
    ("a system header in timetable/", "timetable/clock.h", "#include <unistd.h>",
     "timetable/clock.h:1: includes <unistd.h>: a header of timetable/ includes only the standard library"),
    ("a settings/ include in base/", "base/utf8.h", '#include "settings/profile.h"',
     'base/utf8.h:1: includes "settings/profile.h": a header of base/ includes only its own folder'),
    ("a window-system header in base/", "base/running_executable.h", "#include <X11/Xlib.h>",
     "base/running_executable.h:1: includes <X11/Xlib.h>: a header of base/ includes only the standard library"),
    ("a Qt include in base/", "base/utf16_units.h", "#include <QString>",
     "base/utf16_units.h:1: includes the Qt header <QString>: only platform/ includes Qt"),
    ("a platform/ include in settings/", "settings/profile.h", '#include "platform/wnd.h"',
     'settings/profile.h:1: includes "platform/wnd.h": a header of settings/ includes only its own folder and base/'),
    ("a window-system header in settings/", "settings/profile.h", "#include <X11/Xlib.h>",
     "settings/profile.h:1: includes <X11/Xlib.h>: a header of settings/ includes only the standard library"),
    ("a Qt include in the platform's interface", "platform/dialog.h", "#include <QString>",
     "platform/dialog.h:1: includes the toolkit header <QString>"),
    ("a Win32 include in the platform's interface", "platform/wnd.h", "#include <windows.h>",
     "platform/wnd.h:1: includes the toolkit header <windows.h>"),
    ("a Qt type named by the platform's interface", "platform/wnd.h", "class QWidget; QWidget* Widget();",
     "platform/wnd.h:1: names the toolkit type QWidget"),
    ("a Win32 handle named by the platform's interface", "platform/icon.h", "using Handle = HICON;",
     "platform/icon.h:1: names the toolkit type HICON"),
    ("the interface reaching into its back end", "platform/dialog.h", '#include "platform/qt/dialog_window.h"',
     'platform/dialog.h:1: includes "platform/qt/dialog_window.h": the platform\'s interface does not reach into a back end'),
    ("ui/ reaching into the back end", "ui/k52shuttle_dlg.cpp", '#include "platform/qt/native_window.h"',
     'ui/k52shuttle_dlg.cpp:1: includes "platform/qt/native_window.h", a header the platform back end keeps to itself'),
    ("ui/ reaching into the platform's common code", "ui/k52shuttle_dlg.cpp", '#include "platform/common/help.h"',
     'ui/k52shuttle_dlg.cpp:1: includes "platform/common/help.h", a header internal to the platform'),
    ("a Qt include in the platform's common code", "platform/common/help.cpp", "#include <QUrl>",
     "platform/common/help.cpp:1: includes the toolkit header <QUrl>: the platform's common code knows no toolkit"),
    ("a Win32 include in the platform's common code", "platform/common/app_names.h", "#include <windows.h>",
     "platform/common/app_names.h:1: includes the toolkit header <windows.h>"),
    ("the common code reaching into a back end", "platform/common/dialog.cpp", '#include "platform/qt/qt_text.h"',
     'platform/common/dialog.cpp:1: includes "platform/qt/qt_text.h": the platform\'s common code does not reach into a back end'),
    ("a source including a target it does not link", "timetable/engine.cpp", '#include "res/dialogs/string_table.h"',
     "timetable/engine.cpp:1: k52_timetable includes k52_res_dialogs but does not link it"),
]

# Misstated links: (what, target, its links changed, expected message). A
# change maps the target's LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES lists
# to new ones.
def made_private(dep):
    return lambda links, interface: (links, [f"$<LINK_ONLY:{dep}>" if i == dep else i for i in interface])


def made_public(dep):
    return lambda links, interface: (links, [dep if i == f"$<LINK_ONLY:{dep}>" else i for i in interface])


def added(dep):
    return lambda links, interface: (links + [dep], interface + [f"$<LINK_ONLY:{dep}>"])


LINK_FAULTS = [
    ("a public header's library linked PRIVATE", "k52_ui", made_private("k52::platform"),
     "a public header of k52_ui includes k52_platform; k52_ui must link it PUBLIC"),
    ("a library only the sources use linked PUBLIC", "k52_ui", made_public("k52::res_dialogs"),
     "ui: k52_ui links k52_res_dialogs PUBLIC, but only its sources include it"),
    ("a library linked that nothing includes", "K52ShuttleNavigate", added("k52::res_icon"),
     "app: K52ShuttleNavigate links k52_res_icon, but includes nothing of it"),
    ("the platform linking the settings for nothing", "k52_platform", added("k52::settings"),
     "platform: k52_platform links k52_settings, but includes nothing of it"),
    ("Qt linked where nothing includes it", "k52_timetable", added("Qt6::Widgets"),
     "timetable: k52_timetable links Qt, but includes nothing of it"),
]


def relinked(manifest, target, change):
    lines = []
    for line in manifest.splitlines():
        fields = line.split("\t")
        if fields[0] == target:
            old = ([f for f in fields[6].split(";") if f], [f for f in fields[7].split(";") if f])
            links, interface = change(*old)
            if (links, interface) == old:
                raise AssertionError(f"the change leaves {target}'s links as they are: the plant no longer fits")
            fields[6], fields[7] = ";".join(links), ";".join(interface)
        lines.append("\t".join(fields))
    return "\n".join(lines) + "\n"


def header_made_public(manifest, target, header):
    """The manifest with `header` moved from `target`'s private header sets to
    its public ones."""
    lines = []
    for line in manifest.splitlines():
        fields = line.split("\t")
        if fields[0] == target:
            private = [f for f in fields[5].split(";") if f]
            if header not in private:
                raise AssertionError(f"{header} is not a private header of {target}: the plant no longer fits")
            private.remove(header)
            fields[4] = ";".join([f for f in fields[4].split(";") if f] + [header])
            fields[5] = ";".join(private)
        lines.append("\t".join(fields))
    return "\n".join(lines) + "\n"


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="k52-layers-"))
        self.addCleanup(shutil.rmtree, self.scratch)
        self.tree = self.scratch / "tree"
        manifest = pathlib.Path(ARGS.manifest).read_text(encoding="utf-8")
        folders = {line.split("\t")[2].split("/")[0] for line in manifest.splitlines()}
        for folder in folders:
            shutil.copytree(ARGS.source / folder, self.tree / folder,
                            ignore=shutil.ignore_patterns("*.png", "*.ico", "fuzz_seeds"))
        self.manifest_text = manifest

    def run_check(self, manifest_text=None):
        manifest = self.scratch / "layers.txt"
        manifest.write_text(self.manifest_text if manifest_text is None else manifest_text, encoding="utf-8")
        return subprocess.run([sys.executable, str(ARGS.check), "--source", str(self.tree), "--manifest", str(manifest)],
                              capture_output=True, text=True, timeout=120)

    def test_the_tree_as_it_stands_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_include_fails_with_its_message(self):
        for what, path, line, message in PLANTS:
            with self.subTest(what):
                target = self.tree / path
                original = target.read_text(encoding="utf-8")
                target.write_text(line + "\n" + original, encoding="utf-8")
                try:
                    result = self.run_check()
                finally:
                    target.write_text(original, encoding="utf-8")
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stdout)

    def test_a_toolkit_name_in_a_comment_or_a_text_is_not_a_type(self):
        target = self.tree / "platform/wnd.h"
        target.write_text('// a QWidget in the Qt build, an HWND on Windows\n'
                          'inline constexpr char kWhat[] = "QWidget";\n' + target.read_text(encoding="utf-8"),
                          encoding="utf-8")
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_back_end_header_in_a_public_header_set_must_have_its_toolkit_linked_public(self):
        # The same includes pass as a private header: what is public is what
        # the header sets say, not where the file lies.
        result = self.run_check(header_made_public(self.manifest_text, "k52_platform", "platform/qt/dialog_window.h"))
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("platform/qt/dialog_window.h:", result.stdout)
        self.assertIn("a public header of k52_platform includes Qt; k52_platform must link it PUBLIC", result.stdout)

    def test_each_misstated_link_fails_with_its_message(self):
        for what, target, change, message in LINK_FAULTS:
            with self.subTest(what):
                result = self.run_check(relinked(self.manifest_text, target, change))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stdout)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--manifest", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.check = ARGS.source / "tools" / "layer_check.py"
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
