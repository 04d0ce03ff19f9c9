#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the game's levels (assets/levels/easy-*.tmj, normal-*.tmj) from the drawings in the modules
of tools/levels/, with the map writer of level_maps.py. Each module holds a few levels and lists their
functions in LEVELS. docs/levels.md has the plan; docs/level-format.md the reach the drawings keep to
(easy: pits at most 2.6 wide, ledges at most 1.7 above the take-off).

Every level is 12 rows high, so the camera, fixed vertically, shows it whole; the floor a character
plays on is 5 units or more above the bottom row, clear of the on-screen buttons. Drawings are top
row first; world y of row r (from the top) is 11 - r to 12 - r.

Run it from anywhere: `python3 tools/make-levels.py [name ...]` writes every level, or the named ones.
"""
import importlib
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levels  # noqa: E402


def all_levels():
    found = []
    for info in sorted(pkgutil.iter_modules(levels.__path__), key=lambda m: m.name):
        if info.name == 'common':
            continue
        found += importlib.import_module('levels.' + info.name).LEVELS
    return found


if __name__ == '__main__':
    wanted = set(sys.argv[1:])
    for make in all_levels():
        if not wanted or make.__name__.replace('_', '-') in wanted:
            make()
