#!/usr/bin/env python3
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


kinds = {"splash (default start)": [], "menu (--scene lv0)": ["--scene", "lv0"]}
results = {exe: {k: [] for k in kinds} for exe in exes}
clicks_ms = {exe: [] for exe in exes}
for _ in range(runs):  # interleaved: one launch of each kind and program per round
    for exe in exes:
        for kind, args in kinds.items():
            results[exe][kind].append(marks(launch(exe, args + ["--frames", "3"])))
        log = launch(exe, ["--scene", "lv0", "--frames", "45", "--input", clicks])
        clicks_ms[exe] += [float(m) for m in re.findall(r'input -> first present of scene "[^"]+": ([\d.]+) ms', log)]

med = statistics.median
for exe in exes:
    print(f"== {exe}: {runs} launches of each, medians (Xvfb, SDL_RENDER_DRIVER={os.environ.get('SDL_RENDER_DRIVER', 'default')}, "
          f"SDL_AUDIODRIVER={os.environ.get('SDL_AUDIODRIVER', 'default')})")
    for kind, rs in results[exe].items():
        print(f"\n{kind}: launch -> first present {med(r['first present'][1] for r in rs):.1f} ms")
        for phase in rs[0]:
            print(f"  {phase:45s} {med(r[phase][0] for r in rs if phase in r):7.1f} ms")
    if clicks_ms[exe]:
        print(f"\nclick on level 1 in the menu -> the level's first present: {med(clicks_ms[exe]):.1f} ms")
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
