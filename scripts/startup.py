#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up, click-to-level, per-frame, memory and size figures of the game in a window (run by
scripts/startup.sh inside Xvfb). Medians over interleaved launches; see docs/performance.md.

    startup.py RUNS EXE [EXE...]     more than one program (an older build, say): their launches
                                     interleave, so each pair of figures comes from one run"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

runs, exes = int(sys.argv[1]), sys.argv[2:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
work = tempfile.mkdtemp(prefix="ef-startup-")
clicks = os.path.join(work, "menu-to-level.txt")
with open(clicks, "w") as f:
    f.write("10 click Canvas/Main/BtnPlay\n20 click Canvas/PopSLM/Frame/BtnEasy\n30 click Canvas/PopEasy/Frame/Page1/Level1\n")


def launch(exe, args):
    env = dict(os.environ, EMBERFROST_LAUNCH_NS=str(time.time_ns()))
    settings = os.path.join(work, "settings.json")
    if os.path.exists(settings):
        os.remove(settings)
    out = subprocess.run([exe, "--window", "--timing", "--settings", settings] + args, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True).stderr
    return out


def marks(log):
    found = {}
    for phase, own, at in re.findall(r"timing: (.+?) ([\d.]+) ms \(at ([\d.]+) ms\)", log):
        found.setdefault(phase, (float(own), float(at)))
    return found


def x_click_to_level(exe):
    """The menu opened in the window, Play, Easy and level 1 clicked as a person would (X pointer
    events through xdotool, at the buttons' places in a 1280x720 window): from the moment the
    script sends the last click (its own clock, which the game's log shares through
    EMBERFROST_LAUNCH_NS) to the level's first present, and the game's own figure from the
    event's time stamp. None where xdotool is missing or the window did not show."""
    import shutil
    import threading
    if not shutil.which("xdotool"):
        return None
    settings = os.path.join(work, "settings.json")
    if os.path.exists(settings):
        os.remove(settings)
    launched = time.time_ns()
    env = dict(os.environ, EMBERFROST_LAUNCH_NS=str(launched))
    p = subprocess.Popen([exe, "--window", "--timing", "--settings", settings, "--scene", "lv0", "--frames", "420"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(p.stderr), daemon=True)
    reader.start()

    def wait_for(pattern, seconds=5):
        end = time.time() + seconds
        while time.time() < end:
            for line in list(lines):
                m = re.search(pattern, line)
                if m:
                    return m
            time.sleep(0.01)
        return None

    result = None
    if wait_for(r"timing: first present "):
        found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(p.pid)], capture_output=True, text=True).stdout.split()
        if found:
            window = found[-1]
            for x, y in ((605, 398), (470, 400)):  # Play, then Easy
                time.sleep(0.4)
                subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], check=False)
            time.sleep(0.4)
            subprocess.run(["xdotool", "mousemove", "--window", window, "340", "290"], check=False)  # level 1
            time.sleep(0.1)
            sent = (time.time_ns() - launched) / 1e6
            subprocess.run(["xdotool", "click", "1"], check=False)
            shown = wait_for(r'scene "easy-01" first presented at ([\d.]+) ms')
            own = wait_for(r'input event -> first present of scene "easy-01": ([\d.]+) ms')
            if shown:
                result = (float(shown.group(1)) - sent, float(own.group(1)) if own else float("nan"))
    p.wait()
    return result


kinds = {"splash (default start)": [], "menu (--scene lv0)": ["--scene", "lv0"]}
results = {exe: {k: [] for k in kinds} for exe in exes}
clicks_ms = {exe: [] for exe in exes}
x_clicks = {exe: [] for exe in exes}
splash_menu = {exe: [] for exe in exes}
menu_frames = {exe: [] for exe in exes}
for _ in range(runs):  # interleaved: one launch of each kind and program per round
    for exe in exes:
        for kind, args in kinds.items():
            results[exe][kind].append(marks(launch(exe, args + ["--frames", "3"])))
        log = launch(exe, ["--scene", "lv0", "--frames", "45", "--input", clicks])
        clicks_ms[exe] += [float(m) for m in re.findall(r'input -> first present of scene "[^"]+": ([\d.]+) ms', log)]
        x = x_click_to_level(exe)
        if x:
            x_clicks[exe].append(x)
        # The splash's two seconds out, then the menu's first frame (its load included), beside
        # the menu's median frame when it runs alone.
        log = launch(exe, ["--frames", "130"])
        splash_menu[exe] += [float(m) for m in re.findall(r'input -> first present of scene "lv0": ([\d.]+) ms', log)]
        log = launch(exe, ["--scene", "lv0", "--frames", "60"])
        menu_frames[exe] += [float(m) for m in re.findall(r'frames: render work [\d.]+ ms a frame \(drawing [\d.]+, present [\d.]+; median ([\d.]+)', log)]

med = statistics.median
for exe in exes:
    print(f"== {exe}: {runs} launches of each, medians (Xvfb, SDL_RENDER_DRIVER={os.environ.get('SDL_RENDER_DRIVER', 'default')}, "
          f"SDL_AUDIODRIVER={os.environ.get('SDL_AUDIODRIVER', 'default')})")
    for kind, rs in results[exe].items():
        print(f"\n{kind}: launch -> first present {med(r['first present'][1] for r in rs):.1f} ms")
        for phase in rs[0]:
            print(f"  {phase:45s} {med(r[phase][0] for r in rs if phase in r):7.1f} ms")
    if clicks_ms[exe]:
        print(f"\nclick on level 1 in the menu -> the level's first present: {med(clicks_ms[exe]):.1f} ms (scripted, from the frame that took it)")
    if splash_menu[exe]:
        line = f"\nthe splash's end -> the menu's first present: {med(splash_menu[exe]):.1f} ms (its load and first frame)"
        if menu_frames[exe]:
            line += f"; the menu's median frame {med(menu_frames[exe]):.1f} ms of render work ({med(splash_menu[exe]) / med(menu_frames[exe]):.2f}x)"
        print(line)
    if x_clicks[exe]:
        sent = med(c[0] for c in x_clicks[exe])
        own = med(c[1] for c in x_clicks[exe])
        print(f"click on level 1 by an X pointer event -> the level's first present: {sent:.1f} ms from the click sent "
              f"({sent / 20:.2f}x the 20 ms budget); {own:.1f} ms from the event's own time stamp; {len(x_clicks[exe])} clicks")
    # A small fixture, and the longest of the shipped levels played through.
    for name, frames in (("fixture-pools", 1250), ("normal-19", 3150)):
        solution = os.path.join(root, "assets", "solutions", name + ".txt")
        log = launch(exe, ["--scene", name, "--frames", str(frames), "--input", solution])
        for line in log.splitlines():
            if "frames: render work" in line or "peak resident" in line:
                print(f"{name} played through in the window:", line.split("timing: ", 1)[1])
    stripped = os.path.join(work, "emberfrost")
    subprocess.run(["strip", "-o", stripped, exe], check=True)
    binary = os.path.getsize(stripped)
    assets = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(root, "assets")) for f in fs)
    print(f"installed size: stripped binary {binary / 1e6:.2f} MB + assets {assets / 1e6:.2f} MB = {(binary + assets) / 1e6:.2f} MB\n")
