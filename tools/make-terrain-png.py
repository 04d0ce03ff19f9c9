#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws assets/levels/terrain.png, the picture of the level tileset (terrain.tsj) as the Tiled
editor shows it: flat colours, one per kind of tile, with plain Python (zlib + struct, no imaging
library). Run it from the repository root after changing a colour; the tile order must match the
tile ids in terrain.tsj.

    0 ground   1 ground, dark   2 ground, grass top   3 watter (water pool)
    4 Fire     5 black (goo)    6 moss (decoration)   7 crystal (decoration)
    8 ramp up to the right   9 ramp up to the left            (slope "up-right", "up-left")
    10, 11 gentle ramp up to the right, low and high half     ("gentle-up-right-low", "-high")
    12, 13 gentle ramp up to the left, low and high half      ("gentle-up-left-low", "-high")

Ramp tiles are ground under their diagonal, with a grass line along it, and clear above.

Pool tiles leave their top 10 pixels clear: in the game the liquid's surface lies 0.3 of a tile
below the tile's top.
"""
import struct
import sys
import zlib

TILE = 32
COLUMNS, ROWS = 4, 4
SURFACE = round(0.3 * TILE)


def ground(base, edge, top=None):
    def px(x, y):
        if top and y < 6:
            return top
        if x in (0, TILE - 1) or y in (0, TILE - 1):
            return edge
        return base
    return px


def pool(colour, surface):
    def px(x, y):
        if y < SURFACE:
            return (0, 0, 0, 0)
        if y < SURFACE + 2:
            return surface
        return colour
    return px


def moss(x, y):
    # Three hanging strands from the top edge.
    for sx, length in ((6, 20), (15, 28), (25, 14)):
        if abs(x - sx) <= 1 and y < length:
            return (70, 140, 60, 255)
    return (0, 0, 0, 0)


def crystal(x, y):
    # A diamond-shaped gleam in the middle.
    if abs(x - 16) + abs(y - 16) <= 9:
        return (150, 230, 240, 255)
    return (0, 0, 0, 0)


def ramp(low, high, rises_right):
    """Ground under the line from height `low` to `high` (in tiles, at the low and the high end)."""
    base, edge, top = (122, 98, 76, 255), (92, 72, 56, 255), (88, 160, 70, 255)

    def px(x, y):
        t = (x + 0.5) / TILE if rises_right else 1 - (x + 0.5) / TILE
        surface = TILE * (1 - (low + (high - low) * t))  # pixels from the top
        if y + 0.5 < surface:
            return (0, 0, 0, 0)
        if y + 0.5 < surface + 6:
            return top
        if y == TILE - 1:
            return edge
        return base
    return px


def blank(x, y):
    return (0, 0, 0, 0)


TILES = [
    ground((122, 98, 76, 255), (92, 72, 56, 255)),
    ground((86, 70, 60, 255), (64, 52, 44, 255)),
    ground((122, 98, 76, 255), (92, 72, 56, 255), top=(88, 160, 70, 255)),
    pool((40, 110, 220, 255), (150, 200, 255, 255)),
    pool((230, 90, 30, 255), (255, 200, 80, 255)),
    pool((28, 20, 36, 255), (90, 70, 110, 255)),
    moss,
    crystal,
    ramp(0, 1, True),
    ramp(0, 1, False),
    ramp(0, 0.5, True),
    ramp(0.5, 1, True),
    ramp(0, 0.5, False),
    ramp(0.5, 1, False),
    blank,
    blank,
]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def main(out):
    width, height = TILE * COLUMNS, TILE * ROWS
    rows = []
    for y in range(height):
        row = bytearray([0])  # filter: none
        for x in range(width):
            tile = TILES[(y // TILE) * COLUMNS + x // TILE]
            row += bytes(tile(x % TILE, y % TILE))
        rows.append(bytes(row))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/terrain.png")
