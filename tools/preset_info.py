#!/usr/bin/env python3
"""Prints the build folder and the generator of one configure preset of
CMakePresets.json, following its "inherits" chain: "<folder> <generator>"."""

import json
import pathlib
import re
import sys


def main() -> int:
    name = sys.argv[1]
    source_dir = pathlib.Path(__file__).resolve().parent.parent
    text = (source_dir / "CMakePresets.json").read_text(encoding="utf-8")
    presets = {p["name"]: p for p in json.loads(text)["configurePresets"]}
    if name not in presets:
        print(f"no configure preset named {name!r}", file=sys.stderr)
        return 1

    def field(preset_name: str, key: str):
        preset = presets[preset_name]
        if key in preset:
            return preset[key]
        parents = preset.get("inherits", [])
        for parent in [parents] if isinstance(parents, str) else parents:
            value = field(parent, key)
            if value is not None:
                return value
        return None

    macros = {"sourceDir": str(source_dir), "presetName": name, "sourceDirName": source_dir.name}

    def expand(match: re.Match) -> str:
        if match.group(1) not in macros:
            raise SystemExit(f"preset {name!r}: macro ${{{match.group(1)}}} is not known here")
        return macros[match.group(1)]

    binary_dir = field(name, "binaryDir")
    generator = field(name, "generator")
    if binary_dir is None or generator is None:
        print(f"preset {name!r} names no binaryDir or no generator", file=sys.stderr)
        return 1
    print(re.sub(r"\$\{(\w+)\}", expand, binary_dir))
    print(generator)
    return 0


if __name__ == "__main__":
    sys.exit(main())
