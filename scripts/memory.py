#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The memory the game itself owns, in a window (run by scripts/memory.sh inside Xvfb): the menu
left running and one level played through by its recorded solution, each without an audio device
and with SDL's dummy one. Per run, heaptrack gives the heap at its peak split into what the GL
libraries allocated and what the game did (scripts/heap_peak.py), and a second run without
heaptrack gives the game's own mappings at exit (the --timing log, read from smaps). Medians over
the runs; see docs/performance.md.

    memory.py RUNS LEVEL EXE [EXE...]   more than one program (an older build, say): their runs
                                        interleave, so each pair of figures comes from one run"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

runs, level, exes = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
work = tempfile.mkdtemp(prefix="ef-memory-")
solution = os.path.join(root, "assets", "solutions", level + ".txt")
with open(solution) as f:
    last_frame = max(int(line.split()[0]) for line in f if line.strip() and not line.startswith("#"))
scenes = {"menu": ["--scene", "lv0", "--frames", "600"],
          level: ["--scene", level, "--frames", str(last_frame + 120), "--input", solution]}
# "none" is no driver at all, so there is no device whatever the machine has.
audios = {"no device": "none", "dummy audio": "dummy"}
MB = 1024 * 1024


def run_pair(exe, args, driver, n):
    """One heaptrack run and one plain run side by side; their figures."""
    env = dict(os.environ, SDL_AUDIODRIVER=driver)
    base = [exe, "--window", "--timing"] + args
    data = os.path.join(work, f"heap-{n}")
    traced = subprocess.Popen(["heaptrack", "-o", data] + base + ["--settings", os.path.join(work, f"traced-{n}.json")], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    plain = subprocess.run(base + ["--settings", os.path.join(work, f"plain-{n}.json")], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True, check=True).stderr
    if traced.wait() != 0:
        sys.exit(f"heaptrack run failed: {' '.join(base)}")
    heap = json.loads(subprocess.run([sys.executable, os.path.join(root, "scripts", "heap_peak.py"), data + ".zst", "6"],
                                     check=True, capture_output=True, text=True).stdout)
    os.remove(data + ".zst")
    m = re.search(r"owned mappings: heap ([\d.]+) MB, anonymous ([\d.]+) MB, stack ([\d.]+) MB, own binary ([\d.]+) MB", plain)
    if not m:
        sys.exit(f"no memory line from {' '.join(base)}")
    heap["mappings"] = [float(x) for x in m.groups()]
    return heap


results = {(exe, s, a): [] for exe in exes for s in scenes for a in audios}
n = 0
for _ in range(runs):
    for exe in exes:
        for s, args in scenes.items():
            for a, driver in audios.items():
                n += 1
                results[(exe, s, a)].append(run_pair(exe, args, driver, n))

med = statistics.median
for exe in exes:
    print(f"== {exe}: {runs} runs of each, medians (Xvfb 1280x720, SDL_RENDER_DRIVER={os.environ.get('SDL_RENDER_DRIVER', 'default')})")
    print(f"   {'MB':41s}" + "".join(f"{s + ', ' + a:>22s}" for s in scenes for a in audios))
    rows = [
        ("peak heap (heaptrack)", lambda r: r["peak"] / MB),
        ("  of which the GL libraries", lambda r: r["gl"] / MB),
        ("  of which the game", lambda r: r["game"] / MB),
        ("the game's own heap at its peak", lambda r: r["game_peak"] / MB),
        ("own mappings at exit: [heap]", lambda r: r["mappings"][0]),
        ("  anonymous", lambda r: r["mappings"][1]),
        ("  stack", lambda r: r["mappings"][2]),
        ("  own binary", lambda r: r["mappings"][3]),
        ("  owned in all (heap+anon+stack+binary)", lambda r: sum(r["mappings"])),
        ("budget figure: the game's peak heap", lambda r: r["game_peak"] / MB + r["mappings"][2] + r["mappings"][3]),
    ]
    for name, value in rows:
        print(f"   {name:41s}" + "".join(f"{med(value(r) for r in results[(exe, s, a)]):22.1f}" for s in scenes for a in audios))
    print("     + stack + own binary (GL excluded; the budget is 20 MB)")
    for s in scenes:
        for a in audios:
            r = results[(exe, s, a)][-1]
            print(f"\n   {s}, {a}: the game's largest at its own peak ({r['game_peak_ms'] / 1000:.1f} s in; last run), MB:")
            for place, size in r["game_peak_places"]:
                print(f"     {size / MB:6.2f}  {place}")
    print()
shutil.rmtree(work, ignore_errors=True)
