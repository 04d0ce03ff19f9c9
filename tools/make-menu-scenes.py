#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes assets/scenes/splash.json and assets/scenes/menu.json.

The menu holds 50 level buttons, 48 locks and five pages of grids: they are laid out here, once,
rather than by hand. Edit this file and run it again (python3 tools/make-menu-scenes.py); the
scene files it writes are ordinary scene files (docs/scene-format.md).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")

EASY_LEVELS, NORMAL_LEVELS, PER_PAGE = 20, 30, 10
GOLD, WHITE, SOFT = "#ffd25aff", "#ffffffff", "#c8d2f0ff"
EASY_COLOR, NORMAL_COLOR = "#2fb3a0ff", "#e8703aff"
# Each page of ten levels is one world (the maps' "world" property, tools/level_maps.py): its
# buttons wear the world's tint and the page names it. Normal levels 21-30 have none yet.
WORLD_PAGES = {("easy", 1): "hills", ("easy", 2): "canyon", ("normal", 1): "cavern", ("normal", 2): "forge"}
WORLD_COLORS = {"hills": "#5b7be0ff", "canyon": "#d98a5cff", "cavern": "#35b89cff", "forge": "#d2503aff"}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    r = {"type": "UIRect", "anchor": list(anchor), "position": list(pos), "size": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def image(sprite="", color=WHITE, radius=12, raycast=True):
    i = {"type": "Image", "color": color, "sprite": sprite, "cornerRadius": radius}
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(key=None, literal=None, size=32, color=WHITE, align=None):
    t = {"type": "Text", "fontSize": size, "color": color}
    if key:
        t["key"] = key
    else:
        t["text"] = literal or ""
    if align:
        t["align"] = align
    return t


def call(name, target=None, arg=None):
    c = {"call": name}
    if target is not None:
        c["target"] = target
    if arg is not None:
        c["arg"] = arg
    return c


def button(*calls, key=0):
    b = {"type": "Button", "onClick": list(calls)}
    if key:
        b["shortcutKey"] = key
    return b


def node(name, *components, children=(), active=True, extra=None):
    n = {"name": name, "layer": 5, "components": list(components)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    if extra:
        n.update(extra)
    return n


def label(key=None, literal=None, size=32, color=WHITE, pos=(0, 0), box=(300, 60), anchor=(0.5, 0.5), name="Label"):
    return node(name, rect(pos, box, anchor), text(key, literal, size, color))


def text_button(name, key, pos, size, color, *calls, font=34, anchor=(0.5, 0.5), shortcut=0):
    return node(name, rect(pos, size, anchor), image("button", color, size[1] / 2), button(*calls, key=shortcut),
                children=[label(key, size=font, box=size)])


def icon_button(name, sprite, pos, *calls, key=None, size=(96, 96), anchor=(0.5, 0.5), active=True, color=WHITE):
    children = []
    if key:
        children.append(label(key, size=22, color=SOFT, pos=(0, size[1] / 2 + 22), box=(180, 34)))
    return node(name, rect(pos, size, anchor), image(sprite, color, size[1] / 2), button(*calls), children=children, active=active)


def popup(name, frame_size, title_key, *content, active=False, frame_name="Frame", components=()):
    """A popup: a shade over the whole screen that takes every pointer, and a panel on it."""
    frame = node(frame_name, rect((0, 0), frame_size), image("panel", "#1d2547f2", 28),
                 children=[label(title_key, size=40, color=GOLD, pos=(0, 55), box=(frame_size[0] - 120, 64), anchor=(0.5, 0), name="Title"),
                           *content])
    return node(name, rect((0, 0), (1280, 720)), image("", "#05081acc", 0), *components, children=[frame], active=active)


def close_corner(*calls, inset=18):
    return icon_button("BtnClose", "iconClose", (-inset, inset), *calls, size=(72, 72), anchor=(1, 0))


# ------------------------------------------------------------------ the menu

MENU = "Menu"  # the object that carries buttonStartGame


def menu_call(name, arg=None):
    return call(name, MENU, arg)


def level_grid(mode, page, first_level, pages):
    """One page of a level select: ten slots in two rows; a lock over every level but level 1."""
    pop = "PopEasy" if mode == "easy" else "PopNormal"
    world = WORLD_PAGES.get((mode, page))
    color = WORLD_COLORS[world] if world else EASY_COLOR if mode == "easy" else NORMAL_COLOR
    slots = []
    for k in range(PER_PAGE):
        level = first_level + k
        pos = (-280 + 140 * (k % 5), -78 + 168 * (k // 5))
        if mode == "easy":
            scene = level + 1
            if scene == 12:
                calls = [menu_call("selectLV", scene)]  # behind the rating gate
            else:
                calls = [call("selectLV")]
        else:
            scene = level + 21
            calls = [call("selectLV")]
        comps = [rect(pos, (124, 124)), image("levelButton", color, 26), button(*calls)]
        if calls[0]["call"] == "selectLV" and "target" not in calls[0]:
            comps.append({"type": "selectLevel", "level": scene, "audioClick": MENU + "/AudioClickLv"})
        children = [label(literal=str(level), size=46, box=(124, 124))]
        if level > 1:
            # Shown by the menu when the build holds no such level: no lock, no video, "soon".
            children.append(node("Soon", rect((0, 0), (124, 124)), image("", "#0b1026b8", 26, raycast=False),
                                 children=[label("select.soon", size=20, color=GOLD, pos=(0, 40), box=(120, 30))], active=False))
        slots.append(node(f"Level{level}", *comps, children=children, active=level == 1))
        if level > 1:
            entry = level - 2
            lock_call = menu_call("EasyLockClick" if mode == "easy" else "NormalLockClick", entry)
            slots.append(node(f"Lock{level}", rect(pos, (124, 124)), image("levelLocked", color, 26), button(lock_call),
                              children=[label(literal=str(level), size=24, color=SOFT, pos=(-38, -36), box=(44, 32))]))
    if world:
        slots.append(label("world." + world, size=26, color=GOLD, pos=(0, 188), box=(440, 36), name="World"))
        slots.append(label(literal=f"{page} / {pages}", size=20, color=SOFT, pos=(330, 188), box=(100, 30), name="PageNumber"))
    else:
        slots.append(label(literal=f"{page} / {pages}", size=24, color=GOLD, pos=(0, 190), box=(200, 34), name="PageNumber"))
    return node(f"Page{page}", rect((0, 10), (760, 320)), children=slots, active=page == 1)


def level_select(mode):
    pages = 2 if mode == "easy" else 3
    name = "PopEasy" if mode == "easy" else "PopNormal"
    suffix = "Easy" if mode == "easy" else ""
    grids = [level_grid(mode, p + 1, p * PER_PAGE + 1, pages) for p in range(pages)]
    arrows = [
        icon_button("BtnPreview", "arrowLeft", (48, 10), menu_call("btnPreview" + suffix), size=(80, 80), anchor=(0, 0.5)),
        icon_button("BtnNext", "arrowRight", (-48, 10), menu_call("btnNext" + suffix), size=(80, 80), anchor=(1, 0.5)),
    ]
    hint = label("select.hint", size=22, color=SOFT, pos=(0, -34), box=(760, 34), anchor=(0.5, 1), name="Hint")
    # 880 wide, so that the close button in its corner stays clear of the "More games" panel.
    return popup(name, (880, 560), "select." + mode, *grids, *arrows, hint, close_corner(menu_call("noThank"), inset=26))


def rating_popup(name, title_key, text_key):
    stars = []
    for i in range(5):
        stars.append(node(f"Star{i + 1}", rect((-224 + 112 * i, 0), (96, 96)), image("starEmpty", WHITE, 0), button(call("clickStar", f"Canvas/{name}", i)),
                          children=[node("Lit", rect((0, 0), (96, 96)), image("starLit", WHITE, 0, raycast=False))]))
    content = [
        label(text_key, size=28, color=SOFT, pos=(0, -52), box=(600, 44), name="Message"),
        node("Stars", rect((0, 36), (580, 110)), children=stars),
        text_button("BtnLater", "rate.later", (0, -58), (220, 68), "#4a5a9cff", call("ClosePopUp", f"Canvas/{name}"), font=28, anchor=(0.5, 1)),
    ]
    control = {"type": "starControl", "starObj": [f"Canvas/{name}/Frame/Stars/Star{i + 1}/Lit" for i in range(5)],
               "khung": f"Canvas/{name}/Frame", "popSL": None, "Par": f"Canvas/{name}"}
    return popup(name, (700, 420), title_key, *content, components=[control])


def message_popup(name, title_key, text_key):
    return popup(name, (640, 340), title_key,
                 label(text_key, size=28, color=SOFT, pos=(0, -10), box=(560, 80), name="Message"),
                 text_button("BtnOK", "button.ok", (0, -60), (220, 68), "#2fa86bff", call("SetActive", f"Canvas/{name}", 0), font=30, anchor=(0.5, 1)))


PROFILES = [
    {"_package": "com.emberfrost.lanternrun", "_sprite": "appLantern"},
    {"_package": "com.emberfrost.pebblepost", "_sprite": "appPebble"},
    {"_package": "com.emberfrost.stargarden", "_sprite": "appGarden"},
]


def more_games_panel():
    tile = node("TileTemplate", rect((0, 0), (96, 96), anchor=(0, 0)), image("appLantern", WHITE, 22),
                {"type": "Animator", "controller": "animators/moregame-tile.json"},
                {"type": "itemMoreGame", "_img": "Canvas/Main/MoreGames/TileTemplate", "_rect": "Canvas/Main/MoreGames/TileTemplate",
                 "_ani": "Canvas/Main/MoreGames/TileTemplate"},
                button(call("ClickMe")), active=False)
    content = node("Content", rect((0, 0), (0, 0), anchor=(0, 0), pivot=(0, 0)))
    view = node("View", rect((0, 4), (140, 420)), children=[content])
    control = {"type": "Type1Control", "SizeScrollView": [140, 444], "_rect": "Canvas/Main/MoreGames/View",
               "_rectContent": "Canvas/Main/MoreGames/View/Content", "sizeObj": [100, 100], "distanceObj": [0, 20],
               "ObjProfile": PROFILES, "ObjMore": "Canvas/Main/MoreGames/TileTemplate"}
    return node("MoreGames", rect((-96, 10), (164, 520), anchor=(1, 0.5)), image("panel", "#1d2547d9", 24), control,
                children=[label("menu.moreGames", size=22, color=GOLD, pos=(0, 30), box=(160, 34), anchor=(0.5, 0), name="Title"), view, tile])


def main_screen():
    return node("Main", rect((0, 0), (1280, 720)), children=[
        node("Background", rect((0, 0), (1280, 720)), image("menuBackground", WHITE, 0, raycast=False)),
        node("PortraitFire", rect((-372, 60), (230, 230)), image("portraitFire", "#ff6a2bff", 0, raycast=False)),
        node("PortraitIce", rect((300, 60), (230, 230)), image("portraitIce", "#5cc8ffff", 0, raycast=False)),
        node("Logo", rect((-36, -206), (700, 170)), image("logoBanner", WHITE, 0, raycast=False),
             children=[label("game.title", size=86, color=GOLD, pos=(0, -10), box=(680, 110), name="Title"),
                       label("menu.subtitle", size=26, color=SOFT, pos=(0, 58), box=(680, 40), name="Subtitle")]),
        text_button("BtnPlay", "menu.play", (-36, 40), (360, 112), "#2fa86bff", menu_call("btnPlay"), font=48),
        icon_button("BtnSoundOn", "iconSoundOn", (-336, 226), menu_call("Onsound"), key="menu.sound"),
        icon_button("BtnSoundOff", "iconSoundOff", (-336, 226), menu_call("OffSound"), key="menu.sound", active=False),
        icon_button("BtnRate", "iconRate", (-186, 226), menu_call("Rate"), key="menu.rate"),
        # The named sounds' switch, which the music follows (AudioControl.enbaleSound); the
        # sound button beside it holds all audio.
        node("BtnMusic", rect((-36, 226), (96, 96)), image("iconMusicOn", WHITE, 48), button(call("ClickSound")),
             {"type": "buttongSoundControl", "sprOn": "iconMusicOn", "sprOff": "iconMusicOff"},
             children=[label("menu.music", size=22, color=SOFT, pos=(0, 70), box=(180, 34))]),
        node("BtnPolicy", rect((114, 226), (96, 96)), image("iconPolicy", WHITE, 48), button(), {"type": "PolicyManager"},
             children=[label("menu.policy", size=22, color=SOFT, pos=(0, 70), box=(180, 34))]),
        node("BtnMoreGame", rect((264, 226), (96, 96)), image("iconMoreGames", WHITE, 48), button(), {"type": "MoreGameManager"},
             children=[label("menu.moreGames", size=22, color=SOFT, pos=(0, 70), box=(180, 34))]),
        node("Email", rect((-36, 334), (700, 30)), text(literal="", size=20, color="#9aa6d0ff"), {"type": "EmailManager"}),
        node("Language", rect((-150, 52), (236, 60), anchor=(1, 0)), image("pill", "#1d2547ff", 30), {"type": "languageSwitch",
             "chinese": "Canvas/Main/Language/Chinese", "english": "Canvas/Main/Language/English"},
             children=[node("Chinese", rect((-57, 0), (108, 46)), image("button", "#ffd25aff", 23), button(call("Chinese", "Canvas/Main/Language")),
                            children=[label(literal="中文", size=26, box=(108, 46))]),
                       node("English", rect((57, 0), (108, 46)), image("button", "#ffffff28", 23), button(call("English", "Canvas/Main/Language")),
                            children=[label(literal="English", size=24, box=(108, 46))])]),
        more_games_panel(),
    ])


def mode_popup():
    def card(name, pos, color, key, portrait, call_name):
        return node(name, rect(pos, (300, 250)), image("modeCard", color, 30), button(menu_call(call_name)), children=[
            node("Portrait", rect((0, -48), (130, 130)), image(portrait, "#ffd25aff", 0, raycast=False)),
            label(key, size=38, pos=(0, 40), box=(280, 50)),
            label(literal="", size=22, color="#ffffffcc", pos=(0, 78), box=(280, 30), name="Count"),
        ])
    return popup("PopSLM", (780, 460), "mode.title",
                 card("BtnEasy", (-170, 40), EASY_COLOR, "mode.easy", "portraitIce", "playEasyMode"),
                 card("BtnNormal", (170, 40), NORMAL_COLOR, "mode.normal", "portraitFire", "playNormalMode"),
                 close_corner(menu_call("noThank")))


def menu_object():
    pages = {
        "selectEasylv1tolv10": "Canvas/PopEasy/Frame/Page1", "selectEasylv11tolv20": "Canvas/PopEasy/Frame/Page2",
        "selectlv1to10": "Canvas/PopNormal/Frame/Page1", "selectlv11to20": "Canvas/PopNormal/Frame/Page2",
        "selectlv21to30": "Canvas/PopNormal/Frame/Page3",
    }

    def grid_path(pop, level, what):
        return f"Canvas/{pop}/Frame/Page{(level - 1) // PER_PAGE + 1}/{what}{level}"

    fields = {
        "type": "buttonStartGame",
        "popSLM": "Canvas/PopSLM", "popUpSLEasy": "Canvas/PopEasy", "popUpSLNormal": "Canvas/PopNormal",
        "popCommingSoon": "Canvas/PopComingSoon", "popOpenNor": "Canvas/PopOpenNormal",
        "popRate": "Canvas/PopRate", "popRate2": "Canvas/PopRate2",
        "btnOnS": "Canvas/Main/BtnSoundOn", "btnOffS": "Canvas/Main/BtnSoundOff",
        "clockE": [grid_path("PopEasy", l, "Lock") for l in range(2, EASY_LEVELS + 1)],
        "buttonLVE": [grid_path("PopEasy", l, "Level") for l in range(2, EASY_LEVELS + 1)],
        "clock": [grid_path("PopNormal", l, "Lock") for l in range(2, NORMAL_LEVELS + 1)],
        "buttonLV": [grid_path("PopNormal", l, "Level") for l in range(2, NORMAL_LEVELS + 1)],
        **pages,
        "buttonNextEasy": "Canvas/PopEasy/Frame/BtnNext", "buttonPreviewEasy": "Canvas/PopEasy/Frame/BtnPreview",
        "buttonNextNormal": "Canvas/PopNormal/Frame/BtnNext", "buttonPreviewNormal": "Canvas/PopNormal/Frame/BtnPreview",
        "audioClick": MENU + "/AudioClick", "audioClickLv": MENU + "/AudioClickLv",
        # Written by the menu: how many levels of each mode the build holds.
        "easyCount": "Canvas/PopSLM/Frame/BtnEasy/Count", "normalCount": "Canvas/PopSLM/Frame/BtnNormal/Count",
    }
    keyboard = {"type": "menuKeyboard", "ring": "Canvas/FocusRing"}
    return {"name": MENU, "components": [fields, keyboard], "children": [
        {"name": "AudioClick", "components": [{"type": "AudioSource", "clip": "click"}]},
        {"name": "AudioClickLv", "components": [{"type": "AudioSource", "clip": "startClick"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": True, "playOnAwake": True, "volume": 0.6},
                                         {"type": "bgMusic"}]},
    ]}


def menu_scene():
    canvas = node("Canvas", {"type": "Canvas"}, children=[
        main_screen(),
        mode_popup(),
        level_select("easy"),
        level_select("normal"),
        message_popup("PopComingSoon", "popup.comingSoon.title", "popup.comingSoon.text"),
        message_popup("PopOpenNormal", "popup.normalLocked.title", "popup.normalLocked.text"),
        rating_popup("PopRate", "rate.title", "rate.text"),
        rating_popup("PopRate2", "rate.gateTitle", "rate.gateText"),
        node("FocusRing", rect((0, 0), (100, 100)), image("focusRing", WHITE, 30, raycast=False)),
    ])
    return {
        "comment": "The main menu (scene 1, \"lv0\"). Written by tools/make-menu-scenes.py: edit that and run it again.",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "background": "#10142a"}]},
            menu_object(),
            canvas,
            {"prefab": "prefabs/save-notice.json"},
        ],
    }


# ------------------------------------------------------------------ the splash page

def rate_template(name):
    """A rating popup on a canvas of its own, kept hidden by the rating keeper as a template."""
    pop = rating_popup("Popup", "rate.title", "rate.text")
    pop["active"] = True
    # Inside a template copy the popup's paths start at the copy's own root.
    control = pop["components"][-1]
    prefix = f"RatePrompt/{name}/"
    control["starObj"] = [prefix + p.replace("Canvas/", "") for p in control["starObj"]]
    control["khung"] = prefix + "Popup/Frame"
    control["Par"] = prefix[:-1]
    for star in pop["children"][0]["children"][2]["children"]:
        star["components"][2]["onClick"][0]["target"] = prefix + "Popup"
    later = pop["children"][0]["children"][3]
    later["components"][2]["onClick"][0]["target"] = prefix + "Popup"
    return {"name": name, "layer": 5, "active": False, "components": [{"type": "Canvas", "sortOrder": 500}], "children": [pop]}


def splash_scene():
    canvas = node("Canvas", {"type": "Canvas"}, {"type": "splPageControl"}, children=[
        node("Background", rect((0, 0), (1280, 720)), image("menuBackground", WHITE, 0, raycast=False)),
        node("Glow", rect((0, -20), (900, 500)), image("splashGlow", WHITE, 0, raycast=False)),
        node("PortraitFire", rect((-250, -10), (260, 260)), image("portraitFire", "#ff6a2bff", 0, raycast=False)),
        node("PortraitIce", rect((250, -10), (260, 260)), image("portraitIce", "#5cc8ffff", 0, raycast=False)),
        node("Logo", rect((0, -236), (700, 170)), image("logoBanner", WHITE, 0, raycast=False),
             children=[label("game.title", size=92, color=GOLD, pos=(0, -10), box=(680, 110), name="Title"),
                       label("menu.subtitle", size=26, color=SOFT, pos=(0, 58), box=(680, 40), name="Subtitle")]),
        node("Loading", rect((0, 236), (420, 26)), image("loadingBar", WHITE, 13, raycast=False),
             {"type": "Animator", "controller": "animators/loading-bar.json"}),
        label("splash.loading", size=24, color=SOFT, pos=(0, 280), box=(600, 36), name="LoadingLabel"),
    ])
    return {
        "comment": "The splash page (scene 0): opens the menu after two seconds. It also holds the objects that survive every "
                   "scene load: loaded once per run, it makes one of each. Written by tools/make-menu-scenes.py.",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "background": "#10142a"}]},
            {"name": "SoundManager", "components": [{"type": "AudioControl"}, {"type": "DDOL"}]},
            {"name": "RatePrompt", "components": [{"type": "RateGameCallColtrol", "hc": "RatePrompt/RateH", "vc": "RatePrompt/RateV"},
                                                  {"type": "DontDesTroyObject"}],
             "children": [rate_template("RateH"), rate_template("RateV")]},
            canvas,
        ],
    }


MENU_PICTURES = [
    ("menuBackground", (300, 170), WHITE), ("logoBanner", (300, 100), WHITE), ("splashGlow", (300, 170), WHITE),
    ("loadingBar", (260, 26), WHITE), ("modeCard", (150, 130), EASY_COLOR), ("levelButton", (110, 110), EASY_COLOR),
    ("levelLocked", (110, 110), NORMAL_COLOR), ("starEmpty", (90, 90), WHITE), ("starLit", (90, 90), WHITE),
    ("iconSoundOn", (90, 90), WHITE), ("iconSoundOff", (90, 90), WHITE), ("iconMusicOn", (90, 90), WHITE), ("iconMusicOff", (90, 90), WHITE), ("iconRate", (90, 90), WHITE),
    ("iconPolicy", (90, 90), WHITE), ("iconMoreGames", (90, 90), WHITE), ("iconClose", (90, 90), WHITE),
    ("arrowLeft", (90, 90), WHITE), ("arrowRight", (90, 90), WHITE), ("appLantern", (100, 100), WHITE),
    ("appPebble", (100, 100), WHITE), ("appGarden", (100, 100), WHITE), ("advertPlaceholder", (200, 100), WHITE),
    ("focusRing", (140, 90), WHITE),
]


def menu_gallery_scene():
    cells = []
    for i, (name, size, color) in enumerate(MENU_PICTURES):
        col, row = i % 6, i // 6
        pos = (-525 + 210 * col, -250 + 170 * row)
        cells.append(node(name[0].upper() + name[1:], rect(pos, size), image(name, color, 24, raycast=False),
                          children=[label(literal=name, size=18, color=SOFT, pos=(0, size[1] / 2 + 14), box=(240, 26))]))
    return {
        "comment": "A gallery of the menus' pictures, each with its name (render it with --scene assets/scenes/gallery-menu.json "
                   "--screenshot). Written by tools/make-menu-scenes.py.",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "background": "#1b2140"}]},
            node("Canvas", {"type": "Canvas"}, children=cells),
        ],
    }


def write(name, scene):
    with open(os.path.join(ROOT, name), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("menu.json", menu_scene())
    write("splash.json", splash_scene())
    write("gallery-menu.json", menu_gallery_scene())
