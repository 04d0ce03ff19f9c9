#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes assets/scenes/gallery.json: every world picture the game registers, each with its name.

The names come from the game itself (`emberfrost --list-pictures`: each registered picture with its
gallery), so a picture added to src/art/ appears here the next time this runs, without editing
anything. SPRITES and IMAGES below only dress the known ones (a size, a colour; shown as a sprite or
as a UI image); a picture neither names is shown as a white sprite one unit square, and the view
widens when the rows need more room. The menus' pictures have their own gallery
(tools/make-menu-scenes.py). scripts/check-generated.sh checks that the checked-in file is current.

    python3 tools/make-gallery.py [EMBERFROST]     (default: build/dev/emberfrost)
    python3 tools/make-gallery.py --pictures FILE  (a saved --list-pictures output)
"""
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "scenes", "gallery.json")

# The UI's reference screen is 1280 x 720 pixels: the title takes its top, the UI images its bottom,
# the world's sprites what is between. The camera shows at least 12 units top to bottom, more when
# the sprites need it.
SCREEN_W, SCREEN_H, MIN_ORTHO = 1280, 720, 6
TITLE_PX, IMAGES_PX = 48, 140  # the bands the title and the UI images take
GAP, ROW_GAP, LABEL_H, CHAR_W = 0.45, 0.3, 0.45, 0.14  # world units
BEAM_W = 2.6  # the line's cell
LABEL, TITLE = "#ffffffcc", "#ffd25a"

# World pictures as sprites: name -> (width, height, colour[, extra components]).
SPRITES = {
    "fire": (0.8, 1.0, "#ff6a2b"), "ice": (0.8, 1.0, "#5cc8ff"),
    "fireGlow": (1.6, 1.6, "#ff6a2b40"), "iceGlow": (1.6, 1.6, "#5cc8ff40"), "arrow": (0.4, 0.3, "#ff6a2b"),
    "diamond": (0.56, 0.62, "#7ef0ff"), "sparkle": (0.9, 0.9, "#c8fbff88"),
    "box": (0.8, 0.8, "#b07a45"), "platform": (1.6, 0.3, "#9aa6c8"),
    "doorClosed": (1.4, 2.0, "#6b5a8e"), "doorOpen": (1.4, 2.0, "#ffe9a8"),
    "pool_watter": (2.0, 0.7, "#ffffff"), "pool_Fire": (2.0, 0.7, "#ffffff"), "pool_black": (2.0, 0.7, "#ffffff"),
    "pressButton": (1.0, 0.32, "#ff6a2b"), "buttonBase": (1.0, 0.16, "#ff6a2b"), "buttonCap": (0.7, 0.16, "#5cc8ff"),
    "countdownMeter": (1.4, 0.26, "#ffd25a", [{"type": "Slider", "value": 0.6}]),
    "gate": (0.4, 2.2, "#ffd25a"),
    "lever": (0.8, 0.7, "#5cc2a0"), "leverBase": (0.8, 0.5, "#5cc2a0"), "leverHandle": (0.22, 1.1, "#5cc2a0"),
    "laserEmitter": (0.5, 0.5, "#ff4d6a"),
    "bubbleEmitter": (1.0, 0.5, "#7ef0ff"), "ventWarning": (1.3, 0.9, "#7ef0ff"), "ventCorked": (1.4, 0.6, "#7ef0ff"), "bubble": (0.9, 0.9, "#9ad8ff"), "bubbleBurst": (0.9, 0.9, "#9ad8ff"),
    "vanishingBox": (0.8, 0.8, "#c39a6b"), "snowThrower": (1.0, 0.8, "#5cc8ff"), "snowball": (0.4, 0.4, "#ffffff"),
    "liftZone": (1.2, 2.4, "#c8f2ff"), "snowPatch": (1.2, 0.3, "#ffffff"), "icePatch": (1.2, 0.2, "#ffffff"),
}
# World pictures the HUD and popups draw, shown as UI images in the bottom row: name -> (width,
# height, colour, corner radius), in reference pixels. The diamond is both.
IMAGES = {
    "control": (90, 90, "#ffffff55", 0), "panel": (120, 90, "#1d2547f2", 16), "button": (110, 46, "#2fa86b", 23),
    "pill": (110, 46, "#0b1030aa", 23), "portraitFire": (80, 80, "#ff6a2b", 0), "portraitIce": (80, 80, "#5cc8ff", 0),
    "diamond": (50, 50, "#7ef0ff", 0), "skipItem": (50, 50, "#d9903b", 0), "heart": (64, 64, "#ff6a9a", 0),
    "badge": (50, 50, "#ff4d4d", 0),
}
DEFAULT_SPRITE = (1.0, 1.0, "#ffffff")


def registered_pictures(argv):
    """The world pictures, in name order, from --list-pictures (or a saved copy of its output)."""
    if len(argv) == 2 and argv[0] == "--pictures":
        with open(argv[1], encoding="utf-8") as f:
            text = f.read()
    else:
        exe = argv[0] if argv else os.path.join(ROOT, "build", "dev", "emberfrost")
        try:
            text = subprocess.run([exe, "--list-pictures"], check=True, capture_output=True, text=True).stdout
        except (OSError, subprocess.CalledProcessError) as e:
            sys.exit(f"make-gallery: cannot list the game's pictures with {exe} --list-pictures ({e}); build the game first")
    world = []
    for number, line in enumerate(text.splitlines(), 1):
        parts = line.split()
        if len(parts) != 2 or parts[0] not in ("world", "menu", "reserved"):
            sys.exit(f"make-gallery: --list-pictures line {number}: expected GALLERY NAME, got {line!r}")
        if parts[0] == "world":
            world.append(parts[1])
    if not world:
        sys.exit("make-gallery: the game lists no world pictures")
    return world


def label_width(text):
    return len(text) * CHAR_W


def ui_text(name, text, x_px, y_px, width_px, size=15, color=LABEL):
    return {"name": name, "layer": 5, "components": [
        {"type": "UIRect", "anchor": [0.5, 0.5], "position": [round(x_px, 1), round(y_px, 1)], "size": [width_px, 24]},
        {"type": "Text", "text": text, "fontSize": size, "color": color}]}


def cells(names):
    """Each picture shown as a sprite, then the line: (name, width, height, colour, extra, cell)."""
    known = [n for n in SPRITES if n in names]
    out = []
    for name in known + [n for n in names if n not in SPRITES and n not in IMAGES]:
        w, h, color, *extra = SPRITES.get(name, DEFAULT_SPRITE)
        out.append((name, w, h, color, extra[0] if extra else [], max(w, label_width(name))))
    out.append(("line", BEAM_W, 0.3, "#ff4d6a", [], BEAM_W))
    return out


def rows_of(items, half_w):
    rows, x = [[]], -half_w + GAP
    for item in items:
        if x + item[5] > half_w - GAP and rows[-1]:
            rows.append([])
            x = -half_w + GAP
        rows[-1].append(item)
        x += item[5] + GAP
    return rows


def world_height(rows):
    return sum(max(i[2] for i in r) for r in rows) + len(rows) * LABEL_H + (len(rows) - 1) * ROW_GAP


def layout(items):
    """The camera's half height and the rows: the smallest view (from 12 units) the rows fit in."""
    ortho = MIN_ORTHO
    while True:
        px = SCREEN_H / 2 / ortho
        rows = rows_of(items, SCREEN_W / 2 / px)
        if world_height(rows) * px <= SCREEN_H - TITLE_PX - IMAGES_PX:
            return ortho, px, rows
        ortho += 0.25


def sprite_rows(names):
    """Lays the sprites out left to right in rows, each sprite standing on its row's baseline with
    its name under it; a row is as tall as its tallest sprite. The line ends the last row."""
    ortho, px, rows = layout(cells(names))
    objects, labels = [], []
    half_w = SCREEN_W / 2 / px
    top = (SCREEN_H / 2 - TITLE_PX) / px
    for row in rows:
        baseline = top - max(i[2] for i in row)
        x = -half_w + GAP
        for name, w, h, color, extra, cell in row:
            cx = round(x + cell / 2, 3)
            label_y = -(baseline - 0.22) * px
            if name == "line":
                y = round(baseline + h / 2, 3)
                objects.append({"name": "LaserBeam", "components": [
                    {"type": "LineRenderer", "positions": [[round(x, 3), y, 0], [round(x + w, 3), y, 0]], "width": 0.12,
                     "color": color, "order": 1}]})
                labels.append(ui_text("Label_line", "line (LineRenderer)", cx * px, label_y, round(cell * px) + 20))
            else:
                objects.append({"name": name[0].upper() + name[1:], "position": [cx, round(baseline + h / 2, 3)], "components": [
                    {"type": "Sprite", "picture": name, "size": [w, h], "color": color, "order": 2}] + extra})
                labels.append(ui_text("Label_" + name, name, cx * px, label_y, round(cell * px) + 20))
            x += cell + GAP
        top = baseline - LABEL_H - ROW_GAP
    return ortho, objects, labels


def image_row(names, top_px):
    """The UI pictures in one row of images with their names, and the Slider the HUD's meter is."""
    shown = [n for n in IMAGES if n in names]
    items = [(n, IMAGES[n]) for n in shown] + [("slider", (160, 26, "#0b1030cc", 13))]
    cells = [max(w, len(n) * 8) + 24 for n, (w, *_rest) in items]  # a label letter is about 8 pixels wide
    x = -sum(cells) / 2
    row_h = max(h for _, (w, h, *_rest) in items)
    children = []
    for (name, (w, h, color, radius)), cell in zip(items, cells):
        cx, cy = x + cell / 2, top_px + row_h / 2
        image = {"type": "Image", "sprite": "pill" if name == "slider" else name, "color": color, "cornerRadius": radius,
                 "raycastTarget": False}
        parts = [{"type": "UIRect", "anchor": [0.5, 0.5], "position": [round(cx, 1), round(cy, 1)], "size": [w, h]}, image]
        if name == "slider":
            parts.append({"type": "Slider", "minValue": 0, "maxValue": 5, "value": 3.2, "fillColor": "#ffd25a"})
        children.append({"name": "UI_" + name, "layer": 5, "components": parts})
        children.append(ui_text("UILabel_" + name, "Slider (countdown)" if name == "slider" else name, cx, top_px + row_h + 14, round(cell)))
        x += cell
    return children


def gallery(names):
    ortho, sprites, labels = sprite_rows(names)
    title = ui_text("Title", "Picture gallery: every world picture of the game by name", 0, 22, 900, size=22, color=TITLE)
    title["components"][0]["anchor"] = [0.5, 0]
    canvas = {"name": "Labels", "components": [{"type": "Canvas", "sortOrder": 1}],
              "children": [title] + labels + image_row(names, SCREEN_H / 2 - IMAGES_PX + 6)}
    return {
        "comment": "A gallery of every world picture the game draws, each with its name, for designers to look at (render it "
                   "with --scene assets/scenes/gallery.json --screenshot). Timed pictures (sparkle, bubbleBurst) play once, "
                   "when the scene starts. Written by tools/make-gallery.py from the game's registered pictures.",
        "objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                     "components": [{"type": "Camera", "orthographicSize": ortho, "background": "#1b2140"}]}]
                   + sprites + [canvas],
    }


if __name__ == "__main__":
    scene = gallery(registered_pictures(sys.argv[1:]))
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
