#!/usr/bin/env python3
"""K52ShuttleNavigate.exe in real windows: Wine on Xvfb, with openbox as the
window manager and Wine drawing the dialogs' own captions. window_probe.exe,
run in the same Wine session, reports the dialogs, their controls and the
foreground window, so that every step waits for the exact state it acts on.
Screenshots of each board land in the artefacts folder.

Usage: real_window_test.py --exe K52ShuttleNavigate.exe --probe window_probe.exe
                           --help-viewer help_viewer_stand_in.exe
                           --wine wine64 --wineserver wineserver --prefix DIR
                           --plain-prefix DIR --dll-overrides OVERRIDES --artefacts DIR
Both prefixes must exist (make_prefix.sh; the plain one without the font
replacement, as a user's fresh prefix is).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
SESSION = None

MAIN_TITLE = "K52ShuttleNavigate"
ABOUT_TITLE = "バージョン情報 K52ShuttleNavigate"
HELP_TEXT = "Failed to launch help."
# The main dialog's help topic: HID_BASE_RESOURCE + template 102.
MAIN_HELP_CONTEXT = 0x20066
HELP_CONTEXT_COMMAND = 1
SCREEN = (1280, 1024)
IDOK = 1
IDC_EDIT_CLOCK = 1000
IDC_SPIN_OFFSET = 1001
IDC_EDIT_OFFSET = 1009
IDC_LIST_BOARD0 = 1007

START_TIMEOUT = 90.0
STEP_TIMEOUT = 30.0
# A held arrow that steps 1, after 2 s 5 and after 5 s 20 reaches 500 from 0
# in about 6 s; one that keeps stepping 1 at its 20 steps a second needs 25 s.
HOLD_TIMEOUT = 18.0

# No key or mouse bindings: Alt+Space, Alt+F4 and the rest reach the program.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
"""


def rect_at(fields, first):
    return tuple(int(v) for v in fields[first:first + 4])


def text_at(fields, index):
    return fields[index] if len(fields) > index else ""


class Window:
    def __init__(self, fields):
        self.hwnd, self.kind, self.rect = int(fields[1]), fields[2], rect_at(fields, 3)
        self.visible, self.enabled = fields[7] == "1", fields[8] == "1"
        self.owner, self.title = int(fields[9]), text_at(fields, 10)
        self.controls = []

    def control(self, control_id):
        return next((c for c in self.controls if c.id == control_id), None)

    def holds_its_controls(self):
        left, top, right, bottom = self.rect
        return bool(self.controls) and all(
            left <= c.rect[0] and c.rect[2] <= right and top <= c.rect[1] and c.rect[3] <= bottom
            for c in self.controls if c.visible)

    def left_top(self):
        return self.rect[0], self.rect[1]

    def size(self):
        return self.rect[2] - self.rect[0], self.rect[3] - self.rect[1]


class Control:
    def __init__(self, fields):
        self.id, self.kind, self.rect = int(fields[2]), fields[3], rect_at(fields, 4)
        self.visible, self.text = fields[8] == "1", text_at(fields, 9)

    def centre(self):
        return (self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2


class Snapshot:
    def __init__(self, text):
        self.windows = []
        self.trays = []
        self.foreground = 0
        by_handle = {}
        for line in text.splitlines():
            fields = line.split("\t")
            if fields[0] == "window" and len(fields) >= 10:
                window = Window(fields)
                self.windows.append(window)
                by_handle[window.hwnd] = window
            elif fields[0] == "control" and len(fields) >= 9 and int(fields[1]) in by_handle:
                by_handle[int(fields[1])].controls.append(Control(fields))
            elif fields[0] == "tray" and len(fields) >= 4:
                self.trays.append((fields[2], fields[3] == "1", text_at(fields, 4)))
            elif fields[0] == "foreground":
                self.foreground = int(fields[1])

    def dialog(self, title, owner=None):
        for w in self.windows:
            if w.kind == "#32770" and w.visible and w.title == title and (owner is None or w.owner == owner):
                return w
        return None

    def menu_of(self, owner):
        return next((w for w in self.windows if w.kind == "#32768" and w.visible and w.owner == owner), None)


class Session:
    """One X server, one window manager and one Wine session for the whole run."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="k52-wine-")
        self.tool_env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "LC_ALL": "C.UTF-8",
                         "HOME": self.folder}
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.tool_env["DISPLAY"] = ":" + number.decode().strip()
        rc = os.path.join(self.folder, "rc.xml")
        with open(rc, "w") as out:
            out.write(OPENBOX_RC)
        self.wm = subprocess.Popen(["openbox", "--config-file", rc], env=self.tool_env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "Openbox" in self.tool(["wmctrl", "-m"]), 20.0, "openbox to start")
        self.wine_env = dict(self.tool_env, WINEPREFIX=ARGS.prefix, WINEDEBUG="-all",
                             WINEDLLOVERRIDES=ARGS.dll_overrides, TZ="UTC")
        # Left as wineboot made it: no registry change at all. Suites that
        # borrow this session (the release's) may have no such prefix.
        plain_prefix = getattr(ARGS, "plain_prefix", None)
        self.plain_env = dict(self.wine_env, WINEPREFIX=plain_prefix) if plain_prefix else None
        self.prefix_envs = [env for env in (self.wine_env, self.plain_env) if env]
        # One wine server for the run, so that each program starts warm.
        for env in self.prefix_envs:
            subprocess.run([ARGS.wineserver, "-p"], env=env, check=True)
        self.prepare_prefix()

    def prepare_prefix(self):
        # The prefix is made beforehand (make_prefix.sh, with the Japanese
        # font); here Wine is asked to draw the dialogs' captions itself, as
        # the templates ask, instead of the window manager's buttons.
        self.wine(["reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated", "/d", "N", "/f"])

    def wine(self, args, timeout=120):
        return subprocess.run([ARGS.wine] + args, env=self.wine_env, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout

    def tool(self, args):
        done = subprocess.run(args, env=self.tool_env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=60)
        return done.stdout.decode("utf-8", "replace")

    def snapshot(self, env=None):
        done = subprocess.run([ARGS.wine, ARGS.probe], env=env or self.wine_env, timeout=60,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        return Snapshot(done.stdout.decode("utf-8", "replace"))

    def grey_pixels(self, rect):
        """The screen's pixels in `rect` (left, top, right, bottom) as rows of grey levels."""
        left, top, right, bottom = rect
        geometry = "%dx%d+%d+%d" % (right - left, bottom - top, left, top)
        data = subprocess.run(["import", "-window", "root", "-crop", geometry, "-depth", "8", "pgm:-"],
                              env=self.tool_env, check=True, timeout=60, stdout=subprocess.PIPE).stdout
        # P5 <width> <height> <maximum>, one whitespace, then the bytes.
        fields = data.split(maxsplit=4)
        width, height = int(fields[1]), int(fields[2])
        pixels = fields[4][-width * height:]
        return [list(pixels[y * width:(y + 1) * width]) for y in range(height)]

    def screenshot(self, name):
        os.makedirs(ARGS.artefacts, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(ARGS.artefacts, name)],
                       env=self.tool_env, check=True, timeout=60)

    def close(self):
        for env in self.prefix_envs:
            subprocess.run([ARGS.wineserver, "-k"], env=env, timeout=60)
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait(timeout=30)
        shutil.rmtree(self.folder, ignore_errors=True)


def glyph_shapes(rows):
    """(glyphs, distinct shapes) of the ink in `rows`, cut into glyphs at the
    blank columns. A text of squares has one shape, or runs into one glyph."""
    counts = {}
    for row in rows:
        for grey in row:
            counts[grey] = counts.get(grey, 0) + 1
    background = max(counts, key=counts.get)
    width = len(rows[0]) if rows else 0
    inked = [any(row[x] != background for row in rows) for x in range(width)]
    shapes, x = [], 0
    while x < width:
        if not inked[x]:
            x += 1
            continue
        left = x
        while x < width and inked[x]:
            x += 1
        ink = [tuple(grey != background for grey in row[left:x]) for row in rows]
        marked = [i for i, line in enumerate(ink) if any(line)]
        shapes.append(tuple(ink[marked[0]:marked[-1] + 1]))
    return len(shapes), len(set(shapes))


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class Program:
    """One copy of the program in a folder of its own, with its settings file."""

    def __init__(self, settings=None, name="K52ShuttleNavigate", beside=(), env=None):
        self.env = env or SESSION.wine_env
        self.folder = tempfile.mkdtemp(prefix="k52-run-")
        self.name = name
        self.exe = os.path.join(self.folder, name + ".exe")
        shutil.copy(ARGS.exe, self.exe)
        self.ini = os.path.join(self.folder, "K52Shattle.ini")
        if settings is not None:
            with open(self.ini, "wb") as out:
                out.write(settings)
        for prepare in beside:
            prepare(self.folder)
        self.process = subprocess.Popen([ARGS.wine, self.exe], cwd=self.folder, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.main = wait_until(self.find_main, START_TIMEOUT, "the main window")

    def find_main(self):
        main = SESSION.snapshot(self.env).dialog(MAIN_TITLE, owner=0)
        # Seen from another process, Wine can report a new top-level window's
        # frame a moment before its move; the window counts as placed once its
        # controls lie inside its frame.
        return main if main and main.holds_its_controls() else None

    def refresh(self):
        return wait_until(self.find_main, STEP_TIMEOUT, "the main window")

    def x_window(self):
        def search():
            # Wine names a program's X windows' class after its executable.
            ids = SESSION.tool(["xdotool", "search", "--onlyvisible", "--class", self.name.lower() + ".exe"]).split()
            for xid in ids:
                if MAIN_TITLE in SESSION.tool(["xprop", "-id", xid, "_NET_WM_NAME"]):
                    return xid
            return None
        return wait_until(search, STEP_TIMEOUT, "the main window's X window")

    def focus(self, hwnd=None):
        """Makes the main window (or its box `hwnd`) the one that takes the keys."""
        SESSION.tool(["xdotool", "windowactivate", "--sync", self.x_window()])
        wanted = hwnd or self.main.hwnd
        wait_until(lambda: SESSION.snapshot(self.env).foreground == wanted, STEP_TIMEOUT, "the keyboard focus")

    def key(self, name):
        SESSION.tool(["xdotool", "key", name])

    def click(self, x, y, button=1):
        SESSION.tool(["xdotool", "mousemove", str(x), str(y), "click", str(button)])

    def press(self, x, y):
        SESSION.tool(["xdotool", "mousemove", str(x), str(y), "mousedown", "1"])

    def release(self):
        SESSION.tool(["xdotool", "mouseup", "1"])

    def up_arrow(self):
        arrow = self.main.control(IDC_SPIN_OFFSET).rect
        # The upper half of the up-down control is the up arrow.
        return (arrow[0] + arrow[2]) // 2, arrow[1] + (arrow[3] - arrow[1]) // 4

    def wait_exit(self):
        try:
            return self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")

    def settings(self):
        with open(self.ini, "rb") as f:
            return f.read()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=30)
        shutil.rmtree(self.folder, ignore_errors=True)


class RealWindowTest(unittest.TestCase):
    def start(self, settings=None):
        program = Program(settings)
        self.addCleanup(program.close)
        return program

    def test_opens_at_the_saved_place_and_three_up_clicks_then_esc_keep_the_file(self):
        saved = (b"; the player's own note\r\n[SETTING]\r\nSPINPOS=250\r\nPOSX=100\r\nPOSY=50\r\n"
                 b"[OTHER]\r\nNAME=value\r\n")
        program = self.start(saved)
        main = program.main
        self.assertEqual(main.left_top(), (100, 50))
        self.assertEqual(main.control(IDC_EDIT_OFFSET).text, "250")
        up = program.up_arrow()
        for expected in ("251", "252", "253"):
            program.click(*up)
            wait_until(lambda: program.refresh().control(IDC_EDIT_OFFSET).text == expected, STEP_TIMEOUT,
                       "the offset " + expected)
        SESSION.screenshot("main-window-saved-place.png")
        program.focus()
        program.key("Escape")
        program.wait_exit()
        self.assertEqual(program.settings(),
                         b"; the player's own note\r\n[SETTING]\r\nSPINPOS=253\r\nPOSX=100\r\nPOSY=50\r\n"
                         b"[OTHER]\r\nNAME=value\r\n")

    def test_a_held_up_arrow_speeds_up_as_on_windows(self):
        program = self.start(b"[SETTING]\r\nSPINPOS=0\r\nPOSX=60\r\nPOSY=20\r\n")
        offset = lambda: program.refresh().control(IDC_EDIT_OFFSET).text
        program.press(*program.up_arrow())
        try:
            wait_until(lambda: offset() == "500", HOLD_TIMEOUT, "a held arrow to reach 500 from 0")
        finally:
            program.release()
        # It stops at the end of the range and stays there once let go.
        self.assertEqual(offset(), "500")
        program.focus()
        program.key("Escape")
        program.wait_exit()
        self.assertEqual(program.settings(), b"[SETTING]\r\nSPINPOS=500\r\nPOSX=60\r\nPOSY=20\r\n")

    def test_the_labels_show_japanese_in_a_plain_prefix_too(self):
        """As the README's command runs it in a user's fresh prefix, where
        "MS UI Gothic" is missing, and in the tests' own."""
        for name, env in (("plain prefix", SESSION.plain_env), ("tests' prefix", SESSION.wine_env)):
            with self.subTest(prefix=name):
                program = Program(b"[SETTING]\r\nSPINPOS=0\r\nPOSX=60\r\nPOSY=20\r\n", env=env)
                try:
                    program.focus()
                    labels = [c for c in program.main.controls if c.kind == "Static" and "宇宙港" in c.text]
                    self.assertEqual(len(labels), 7)
                    for label in labels:
                        inked = lambda: glyph_shapes(SESSION.grey_pixels(label.rect))[0] > 0
                        wait_until(inked, STEP_TIMEOUT, "the label to be painted")
                        glyphs, distinct = glyph_shapes(SESSION.grey_pixels(label.rect))
                        # Seven or eight characters each; squares would be one shape.
                        self.assertGreaterEqual(glyphs, 3, label.text)
                        self.assertGreaterEqual(2 * distinct, len(label.text), label.text)
                    if env is SESSION.plain_env:
                        SESSION.screenshot("main-window-plain-prefix.png")
                finally:
                    program.close()

    def test_a_first_run_is_centred_and_enter_writes_the_three_keys_in_order(self):
        program = self.start()
        width, height = program.main.size()
        left, top = program.main.left_top()
        centred = ((SCREEN[0] - width) // 2, (SCREEN[1] - height) // 2)
        self.assertLessEqual(abs(left - centred[0]), 1, (left, top, centred))
        self.assertLessEqual(abs(top - centred[1]), 1, (left, top, centred))
        self.assertEqual(program.main.control(IDC_EDIT_OFFSET).text, "0")
        SESSION.screenshot("main-window-first-run.png")
        program.focus()
        program.key("Return")
        program.wait_exit()
        self.assertEqual(program.settings(),
                         b"[SETTING]\r\nSPINPOS=0\r\nPOSX=%d\r\nPOSY=%d\r\n" % (left, top))

    def test_each_way_of_closing_writes_the_settings(self):
        # The same table as on Linux (tests/gui/real_window_test.cpp), with
        # the end of the session in place of the signals. The file has no
        # SPINPOS, so that the save shows: the key joins the end of its
        # section, the other lines keep their places.
        def close_button(program):
            program.click(*program.main.control(IDOK).centre())

        def key(name):
            def press(program):
                program.focus()
                program.key(name)
            return press

        def window_manager_close_request(program):
            SESSION.tool(["wmctrl", "-i", "-c", program.x_window()])

        def end_session(program):
            SESSION.wine(["wineboot", "--end-session"])

        ways = [("終了", close_button), ("Enter", key("Return")), ("Esc", key("Escape")),
                ("Alt+F4", key("alt+F4")), ("the window manager's close request", window_manager_close_request),
                ("end of session", end_session)]
        for name, close in ways:
            with self.subTest(way=name):
                program = self.start(b"[SETTING]\r\nPOSX=40\r\nPOSY=30\r\n[LAST]\r\nB=2\r\n")
                close(program)
                program.wait_exit()
                self.assertEqual(program.settings(),
                                 b"[SETTING]\r\nPOSX=40\r\nPOSY=30\r\nSPINPOS=0\r\n[LAST]\r\nB=2\r\n")

    def test_the_window_menu_opens_the_about_box_while_the_clock_runs(self):
        program = self.start(b"[SETTING]\r\nSPINPOS=0\r\nPOSX=60\r\nPOSY=20\r\n")
        main = program.main
        spin, ok = main.control(IDC_SPIN_OFFSET).rect, main.control(IDOK).rect
        background = ((spin[2] + ok[0]) // 2, (ok[1] + ok[3]) // 2)

        def right_click():
            program.click(*background, button=3)

        def press(name):
            return lambda: (program.focus(), program.key(name))

        ways = [("right-click", right_click), ("Menu key", press("Menu")), ("Alt+Space", press("alt+space"))]
        for name, open_menu in ways:
            with self.subTest(way=name):
                open_menu()
                wait_until(lambda: SESSION.snapshot().menu_of(main.hwnd), STEP_TIMEOUT, "the window menu")
                if name == "right-click":
                    SESSION.screenshot("window-menu.png")
                program.key("Escape")
                wait_until(lambda: not SESSION.snapshot().menu_of(main.hwnd), STEP_TIMEOUT, "the menu to close")

        right_click()
        wait_until(lambda: SESSION.snapshot().menu_of(main.hwnd), STEP_TIMEOUT, "the window menu")
        program.key("a")
        about = wait_until(lambda: SESSION.snapshot().dialog(ABOUT_TITLE, owner=main.hwnd), STEP_TIMEOUT,
                           "the about box")
        # Centred over the main window, which it disables while its clock runs on.
        self.assertLessEqual(abs((about.rect[0] + about.rect[2]) - (main.rect[0] + main.rect[2])), 2)
        self.assertLessEqual(abs((about.rect[1] + about.rect[3]) - (main.rect[1] + main.rect[3])), 2)
        self.assertFalse(program.refresh().enabled)
        shown = program.refresh().control(IDC_EDIT_CLOCK).text
        wait_until(lambda: program.refresh().control(IDC_EDIT_CLOCK).text != shown, STEP_TIMEOUT,
                   "the clock to move behind the about box")
        SESSION.screenshot("about-box.png")
        wait_until(lambda: SESSION.snapshot().foreground == about.hwnd, STEP_TIMEOUT, "the about box's focus")
        program.key("Return")
        wait_until(lambda: not SESSION.snapshot().dialog(ABOUT_TITLE), STEP_TIMEOUT, "the about box to close")
        self.assertTrue(program.refresh().enabled)
        program.focus()
        program.key("Escape")
        program.wait_exit()

    def test_f1_says_help_cannot_be_launched_captioned_with_the_executables_name(self):
        def folder_in_its_place(folder):
            os.mkdir(os.path.join(folder, "Shuttle.HLP"))

        cases = [("no help file", ()), ("a folder of that name", (folder_in_its_place,))]
        for name, beside in cases:
            with self.subTest(case=name):
                program = Program(b"[SETTING]\r\nSPINPOS=0\r\nPOSX=60\r\nPOSY=20\r\n", name="Shuttle", beside=beside)
                self.addCleanup(program.close)
                program.focus()
                program.key("F1")
                box = wait_until(lambda: SESSION.snapshot().dialog("Shuttle", owner=program.main.hwnd),
                                 STEP_TIMEOUT, "the help box")
                self.assertIn(HELP_TEXT, [c.text for c in box.controls])
                if not beside:
                    SESSION.screenshot("help-box.png")
                wait_until(lambda: SESSION.snapshot().foreground == box.hwnd, STEP_TIMEOUT, "the help box's focus")
                program.key("Return")
                wait_until(lambda: not SESSION.snapshot().dialog("Shuttle", owner=program.main.hwnd), STEP_TIMEOUT,
                           "the help box to close")
                program.focus()
                program.key("Escape")
                program.wait_exit()

    def test_a_double_click_marks_a_row_and_the_notification_area_tells_of_it(self):
        def board_look(rect):
            crop = "%dx%d+%d+%d" % (rect[2] - rect[0], rect[3] - rect[1], rect[0], rect[1])
            return subprocess.run(["import", "-silent", "-window", "root", "-crop", crop, "+repage", "-depth", "8", "rgb:-"],
                                  env=SESSION.tool_env, stdout=subprocess.PIPE, check=True, timeout=60).stdout

        # The board once it passes `want` and has looked the same for `hold`
        # seconds: two looks in a row are enough where only the test's own
        # clicks change it.
        def steady(rect, want, hold=0.0):
            looks = [board_look(rect)]
            since = time.monotonic()

            def settled():
                nonlocal since
                looks.append(board_look(rect))
                if looks[-1] != looks[-2]:
                    since = time.monotonic()
                    return False
                return time.monotonic() - since >= hold and want(looks[-1])
            wait_until(settled, STEP_TIMEOUT, "the board to be drawn")
            return looks[-1]

        def balloons():
            return [t for t in SESSION.snapshot().trays if t[0] == "tooltips_class32" and t[1]]

        def changed_rows(a, b, width):
            stride = width * 3
            rows = [y for y in range(len(a) // stride) if a[y * stride:(y + 1) * stride] != b[y * stride:(y + 1) * stride]]
            return (rows[0], rows[-1]) if rows else None

        def tray_window_shown():
            return any(kind == "__winex11_standalone_tray" and visible for kind, visible, _ in SESSION.snapshot().trays)

        def balloon_texts():
            return [text for kind, visible, text in SESSION.snapshot().trays if kind == "tooltips_class32" and visible]

        # Five minutes' lead: the rows at the top of a board are told of at
        # once. At a minute's turn of the program's clock, and at its start,
        # its ticks prune the rows of the minute gone, one a tick, and every
        # row moves up: six rows in a minute that five divides, else two. The
        # offset has the program's clock start on the turn to such a minute
        # of two, so that its board soon holds still for most of a minute.
        now = int(time.time())
        offset = -now % 60
        if (now + offset) // 60 % 5 == 0:
            offset += 60
        program = self.start(b"[SETTING]\r\nSPINPOS=%d\r\nPOSX=60\r\nPOSY=20\r\nALERTLEAD=300\r\n" % offset)
        board = program.main.control(IDC_LIST_BOARD0).rect
        width = board[2] - board[0]
        row = ((board[0] + board[2]) // 2, board[1] + 38)
        self.assertFalse(tray_window_shown(), "no icon in the notification area before a mark")
        program.focus()

        def double_click():
            SESSION.tool(["xdotool", "mousemove", str(row[0]), str(row[1]), "click", "--repeat", "2",
                          "--delay", "60", "1"])

        # A board that several ticks (three seconds) left alone is past the
        # pruning; starting no later than 15 seconds before the next turn
        # leaves a loaded machine time for both double-clicks.
        wait_until(lambda: (time.time() + offset) % 60 < 45, 60.0, "a still part of the minute")
        before = steady(board, lambda look: True, hold=3.0)
        double_click()
        marked = steady(board, lambda look: look != before)
        wait_until(tray_window_shown, STEP_TIMEOUT, "the icon in the notification area")
        # The balloon says how long is left, and the restriction.
        texts = wait_until(balloon_texts, STEP_TIMEOUT, "the notification's balloon")
        self.assertRegex(texts[0], r"^あと [0-9]+ 秒 \(制限: (ルーキー|軍曹)\)$")
        self.assertLessEqual(int(texts[0].split()[1]), 300)
        SESSION.screenshot("marked-row.png")
        double_click()
        unmarked = steady(board, lambda look: look != marked)
        # One row changed, the clicked one (drawn in bold while marked).
        band = changed_rows(marked, unmarked, width)
        self.assertIsNotNone(band, "the row was not drawn marked, then as before")
        self.assertLessEqual(band[1] - band[0], 20, "more than the clicked row changed")
        self.assertLessEqual(band[0], 38 + 10)
        self.assertGreaterEqual(band[1], 38 - 10)
        # The icon goes with the last mark, and nothing is left once the program ends.
        wait_until(lambda: not tray_window_shown(), STEP_TIMEOUT, "the icon to go with the last mark")
        double_click()
        wait_until(tray_window_shown, STEP_TIMEOUT, "the icon in the notification area")
        program.focus()
        program.key("alt+F4")
        program.wait_exit()
        wait_until(lambda: not tray_window_shown(), STEP_TIMEOUT, "no icon left in the notification area")

def windows_path(path):
    """`path` as Wine's programs name it: the host's root is drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class HelpTest(unittest.TestCase):
    def test_f1_asks_the_help_viewer_for_the_main_dialogs_topic_in_the_help_file(self):
        def help_file(folder):
            with open(os.path.join(folder, "Shuttle.HLP"), "wb") as out:
                out.write(b"?_\x03\x00")

        folder = tempfile.mkdtemp(prefix="k52-help-")
        self.addCleanup(shutil.rmtree, folder, True)
        ready, request = os.path.join(folder, "ready"), os.path.join(folder, "request")
        viewer = subprocess.Popen([ARGS.wine, ARGS.help_viewer, windows_path(ready), windows_path(request)],
                                  env=SESSION.wine_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: viewer.poll() is None and (viewer.kill(), viewer.wait(timeout=30)))
        wait_until(lambda: os.path.exists(ready), START_TIMEOUT, "the help viewer's stand-in")

        program = Program(b"[SETTING]\r\nSPINPOS=0\r\nPOSX=60\r\nPOSY=20\r\n", name="Shuttle",
                          beside=(help_file,))
        self.addCleanup(program.close)
        program.focus()
        program.key("F1")
        wait_until(lambda: os.path.exists(request), STEP_TIMEOUT, "the request to the help viewer")
        with open(request, encoding="utf-8") as f:
            fields = dict(line.split(" ", 1) for line in f.read().splitlines())
        self.assertEqual(int(fields["command"]), HELP_CONTEXT_COMMAND)
        self.assertEqual(int(fields["data"], 16), MAIN_HELP_CONTEXT)
        self.assertEqual(fields["file"].lower(), windows_path(os.path.join(program.folder, "Shuttle.HLP")).lower())
        # The viewer took the request, so no failure is shown.
        self.assertEqual(viewer.wait(timeout=STEP_TIMEOUT), 0)
        self.assertIsNone(SESSION.snapshot().dialog("Shuttle", owner=program.main.hwnd))
        program.focus()
        program.key("Escape")
        program.wait_exit()


def main():
    global ARGS, SESSION
    parser = argparse.ArgumentParser()
    for name in ("exe", "probe", "help-viewer", "wine", "wineserver", "prefix", "plain-prefix", "dll-overrides",
                 "artefacts"):
        parser.add_argument("--" + name, required=True)
    ARGS, rest = parser.parse_known_args()
    SESSION = Session()
    try:
        result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    finally:
        SESSION.close()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
