#!/usr/bin/env python3
"""Writes a C++ source file that holds the bytes of a file as a constant array
and defines one function returning them as a std::span.

    embed_bytes.py INPUT OUTPUT --header res/icon/program_icon.h \
        --namespace k52::res --function ProgramIconIco
"""

import argparse
import pathlib


def source(data, header, namespace, function, origin):
    lines = [f"// Generated from {origin} by tools/embed_bytes.py; edits are lost on rebuild.",
             f'#include "{header}"', "", f"namespace {namespace} {{", "namespace {", "",
             f"constexpr unsigned char kBytes[{len(data)}] = {{"]
    for start in range(0, len(data), 16):
        lines.append("    " + " ".join(f"0x{b:02x}," for b in data[start:start + 16]))
    lines += ["};", "", "}  // namespace", "",
              f"std::span<const unsigned char> {function}() {{ return kBytes; }}", "",
              f"}}  // namespace {namespace}", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("input", type=pathlib.Path)
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("--header", required=True, help="header that declares the function")
    parser.add_argument("--namespace", required=True)
    parser.add_argument("--function", required=True)
    args = parser.parse_args()
    data = args.input.read_bytes()
    if not data:
        parser.error(f"{args.input} is empty")
    text = source(data, args.header, args.namespace, args.function, args.input.name)
    args.output.parent.mkdir(parents=True, exist_ok=True)
    # Left untouched when unchanged, so the library is not rebuilt for nothing.
    if not args.output.exists() or args.output.read_text() != text:
        args.output.write_text(text)


if __name__ == "__main__":
    main()
