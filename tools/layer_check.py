#!/usr/bin/env python3
"""The layer check: the includes of the project's own folders against the
layers, and against what each target links.

  layer_check.py --source <tree> --manifest <build>/layers.txt

Fails (status 1, one line per fault) when
  - a header of timetable/, base/ or settings/ includes anything but the
    standard library and its own folder (base/ and settings/, which make the
    file calls, may also include the operating system's file interface, and
    settings/ may include base/);
  - a file outside platform/ includes a Qt header, or a header that the
    platform keeps to itself (platform/common/, platform/qt/,
    platform/win32/);
  - a file of platform/common/ includes a toolkit header or a back end's
    header: the code both back ends share knows neither;
  - a header of the platform's interface (the top of platform/) includes a
    toolkit or names one of its types;
  - a target's includes and its links disagree: a public header (one of the
    target's PUBLIC header sets) includes another target's folder that the
    target does not link PUBLIC, a source or private header one that it does
    not link at all, or it links a target (or Qt) that nothing of its own
    includes, or links PUBLIC what only its sources need.
That each public header compiles on its own is CMake's to check (header sets
with VERIFY_INTERFACE_HEADER_SETS), not this one's: our own libraries all
share the project's root as their include folder, so no compiler can tell
which of them a header may reach. The manifest is written by CMake
(cmake/K52Layers.cmake); tests/ and bench/ are not layers and are not looked
at.
"""

import argparse
import pathlib
import re
import sys

STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
limits list locale map memory memory_resource mutex new numbers numeric optional ostream
queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
sstream stack stdexcept stop_token streambuf string string_view strstream syncstream
system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility
valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h
""".split())

# The operating system's file interface, for the settings file's own calls.
FILE_INTERFACE = re.compile(r"^(unistd\.h|fcntl\.h|dirent\.h|pwd\.h|sys/[a-z_]+\.h|windows\.h)$")

QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]+(\.h)?|Qt[A-Za-z0-9_]*/.*|q[a-z0-9_]+\.h)$")
WIN32_HEADER = re.compile(r"^(windows|win(user|def|gdi|base)|commctrl)\.h$", re.IGNORECASE)
# Type names of the toolkits: Qt's classes and namespace, Win32's handles and
# message parameters.
TOOLKIT_TYPE = re.compile(r"\b(Q[A-Z][A-Za-z0-9_]*|Qt::\w+|H(WND|ICON|MENU|DC|INSTANCE|FONT|BRUSH)"
                          r"|WPARAM|LPARAM|LRESULT)\b")
BACK_ENDS = ("platform/qt/", "platform/win32/")
# What both back ends share, below the interface.
PLATFORM_COMMON = "platform/common/"
# The folders below the window, each with the folders of ours that its
# headers may include besides its own.
CORE_FOLDERS = {"timetable": (), "base": (), "settings": ("base",)}
# Those that make the operating system's file calls.
FILE_CALL_FOLDERS = ("base", "settings")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


class Target:
    def __init__(self, fields):
        self.name, self.type, self.folder = fields[0], fields[1], fields[2]
        self.sources = [s for s in fields[3].split(";") if s]
        self.public_headers = {h for h in fields[4].split(";") if h}
        self.private_headers = {h for h in fields[5].split(";") if h}
        links = [link for link in fields[6].split(";") if link and not link.startswith("::@")]
        interface = [link for link in fields[7].split(";") if link and not link.startswith("::@")]
        self.public = {link for link in interface if not link.startswith("$<LINK_ONLY:")}
        self.private = set(links) - self.public
        self.is_library = self.type != "EXECUTABLE"


def read_manifest(path):
    targets = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        fields = line.split("\t")
        if len(fields) != 8:
            raise SystemExit(f"{path}: not a line of the layer manifest: {line!r}")
        targets.append(Target(fields))
    return targets


def strip_comments_and_strings(text):
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|u?8?R"([^(]*)\(.*?\)\1"|[uUL]?8?"(\\.|[^"\\\n])*"|\'(\\.|[^\'\\\n])*\'',
                         re.DOTALL)
    return pattern.sub(lambda m: "\n" * m.group(0).count("\n"), text)


def includes_of(path):
    """(angle brackets?, name, line) of each include outside comments."""
    code = re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"),
                  path.read_text(encoding="utf-8"), flags=re.DOTALL)
    return [(m.group(1) == "<", m.group(2), code.count("\n", 0, m.start()) + 1) for m in INCLUDE.finditer(code)]


class Check:
    def __init__(self, source, targets):
        self.source = source
        self.targets = targets
        self.faults = []
        self.by_alias = {}
        for t in targets:
            self.by_alias[t.name] = t
            if t.name.startswith("k52_"):
                self.by_alias["k52::" + t.name[len("k52_"):]] = t
        self.owner = self.own_files()

    def fault(self, path, line, text):
        self.faults.append(f"{path}:{line}: {text}")

    def folder_files(self, folder):
        directory = self.source / folder
        if not directory.is_dir():
            return []
        return sorted(str(p.relative_to(self.source)) for p in directory.iterdir()
                      if p.is_file() and p.suffix in SOURCE_SUFFIXES)

    def own_files(self):
        """Each file of the tree to its target: the sources and headers a
        target lists, then the rest of a library's folder (files of another
        build, such as Windows' own), then the rest of a program's folder."""
        owner = {}
        for t in self.targets:
            for s in t.sources + sorted(t.public_headers | t.private_headers):
                if (self.source / s).is_file():
                    owner[s] = t
        for t in sorted(self.targets, key=lambda target: not target.is_library):
            for f in self.folder_files(t.folder):
                owner.setdefault(f, t)
        return owner

    def is_public_header(self, target, path):
        return path in target.public_headers

    def owner_of_include(self, name):
        if name in self.owner:
            return self.owner[name]
        folder = name.rsplit("/", 1)[0] if "/" in name else ""
        for t in self.targets:
            if t.is_library and t.folder == folder:
                return t
        return None

    def link_name(self, link):
        if link.startswith("Qt6::") or link.startswith("Qt::"):
            return "Qt"
        if link in self.by_alias:
            return self.by_alias[link].name
        return None  # an outside library the check does not follow

    def run(self):
        product_folders = sorted({t.folder.split("/")[0] for t in self.targets})
        for top in product_folders:
            for path in sorted((self.source / top).rglob("*")):
                if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                    self.check_file(str(path.relative_to(self.source)))
        for t in self.targets:
            self.check_links(t)
        return self.faults

    def check_file(self, path):
        full = self.source / path
        incs = includes_of(full)
        in_platform = path.startswith("platform/")
        header = path.endswith((".h", ".hpp"))
        top = path.split("/")[0]
        for angle, name, line in incs:
            if angle and QT_HEADER.match(name) and not in_platform:
                self.fault(path, line, f"includes the Qt header <{name}>: only platform/ includes Qt")
            if not angle and name.startswith(BACK_ENDS) and not in_platform:
                self.fault(path, line, f'includes "{name}", a header the platform back end keeps to itself')
            if not angle and name.startswith(PLATFORM_COMMON) and not in_platform:
                self.fault(path, line, f'includes "{name}", a header internal to the platform')
            if path.startswith(PLATFORM_COMMON):
                if angle and (QT_HEADER.match(name) or WIN32_HEADER.match(name)):
                    self.fault(path, line, f"includes the toolkit header <{name}>: "
                                           "the platform's common code knows no toolkit")
                if not angle and name.startswith(BACK_ENDS):
                    self.fault(path, line, f'includes "{name}": the platform\'s common code does not reach into a back end')
            if header and top in CORE_FOLDERS:
                if angle and name not in STANDARD_HEADERS and not (top in FILE_CALL_FOLDERS
                                                                   and FILE_INTERFACE.match(name)):
                    self.fault(path, line, f"includes <{name}>: a header of {top}/ includes only the standard library")
                allowed = (top,) + CORE_FOLDERS[top]
                if not angle and not name.startswith(tuple(f + "/" for f in allowed)):
                    below = "".join(f" and {f}/" for f in CORE_FOLDERS[top])
                    self.fault(path, line, f'includes "{name}": a header of {top}/ includes only its own folder{below}')
        if in_platform and header and path.count("/") == 1:
            for angle, name, line in incs:
                if angle and (QT_HEADER.match(name) or WIN32_HEADER.match(name)):
                    self.fault(path, line, f"includes the toolkit header <{name}>: the platform's interface names no toolkit")
                if not angle and name.startswith(BACK_ENDS):
                    self.fault(path, line, f'includes "{name}": the platform\'s interface does not reach into a back end')
            code = strip_comments_and_strings(full.read_text(encoding="utf-8"))
            for m in TOOLKIT_TYPE.finditer(code):
                self.fault(path, code.count("\n", 0, m.start()) + 1,
                           f"names the toolkit type {m.group(0)}: the platform's interface names no toolkit type")

    def check_links(self, t):
        needs = {}  # target name or "Qt" -> (public?, where)
        for path, owner in sorted(self.owner.items(), key=lambda item: item[0]):
            if owner is not t:
                continue
            public = self.is_public_header(t, path)
            for angle, name, line in includes_of(self.source / path):
                if angle:
                    dep = "Qt" if QT_HEADER.match(name) else None
                else:
                    other = self.owner_of_include(name)
                    dep = other.name if other is not None and other is not t else None
                if dep is None:
                    continue
                was_public, where = needs.get(dep, (False, None))
                if public and not was_public:
                    needs[dep] = (True, f"{path}:{line}")
                elif where is None:
                    needs[dep] = (public, f"{path}:{line}")
        public_links = {self.link_name(link) for link in t.public} - {None}
        private_links = {self.link_name(link) for link in t.private} - {None}
        for dep, (public, where) in sorted(needs.items()):
            shown = "Qt" if dep == "Qt" else dep
            if public and dep not in public_links:
                self.faults.append(f"{where}: a public header of {t.name} includes {shown}; "
                                   f"{t.name} must link it PUBLIC")
            elif not public and dep not in public_links | private_links:
                self.faults.append(f"{where}: {t.name} includes {shown} but does not link it")
        for dep in sorted(public_links):
            if dep not in needs:
                self.faults.append(f"{t.folder}: {t.name} links {dep} PUBLIC, but includes nothing of it")
            elif not needs[dep][0]:
                self.faults.append(f"{t.folder}: {t.name} links {dep} PUBLIC, but only its sources include it "
                                   f"({needs[dep][1]}): PRIVATE")
        for dep in sorted(private_links - public_links):
            if dep not in needs:
                self.faults.append(f"{t.folder}: {t.name} links {dep}, but includes nothing of it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--manifest", required=True)
    args = parser.parse_args()
    faults = Check(args.source.resolve(), read_manifest(args.manifest)).run()
    for f in faults:
        print(f)
    if faults:
        print(f"layer check: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
