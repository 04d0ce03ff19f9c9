#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Cuts the game's CJK font down to the characters its texts use, for the web build's download.

    cut-font.py SOURCE-FONT OUT DIR...

Every string of every JSON file under the folders counts (json.load decodes the \\u escapes, so
the swap button's arrows are kept), and every character past ASCII in their C++ files (texts the
code puts together, such as the service address's label), with printable ASCII besides.
"""
import json
import pathlib
import sys

from fontTools import subset


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)


def main():
    source, out, *folders = sys.argv[1:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix == ".json":
                with open(path, encoding="utf-8") as f:
                    for s in strings(json.load(f)):
                        chars.update(s)
            elif path.suffix in (".cpp", ".h"):
                chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    chars = {c for c in chars if c.isprintable() or c == " "}
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.font_number = 0
    options.hinting = False
    options.layout_features = []
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    subset.save_font(font, out, options)
    print(f"{out}: {len(chars)} characters, {pathlib.Path(out).stat().st_size} bytes")


if __name__ == "__main__":
    main()
