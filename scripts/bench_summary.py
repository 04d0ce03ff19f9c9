#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Medians of a Google Benchmark JSON output of emberfrost_bench, as the tables of docs/performance.md."""
import json
import statistics
import sys
from collections import defaultdict

data = json.load(open(sys.argv[1]))
runs = defaultdict(list)
frames = {}
counters = defaultdict(list)
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration" or b.get("error_occurred"):
        continue
    name = b["run_name"]
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    runs[name].append(b["real_time"] * unit)  # ms per iteration
    if name.startswith("LevelFrames/"):
        # LevelFrames/RENDERER/LEVEL/iterations:N: kept by renderer and level
        counters["/".join(name.split("/")[:3])].append(b)
    if "frames" in b:
        frames[name] = b["frames"]
median = {name: statistics.median(times) for name, times in runs.items()}

ctx = data["context"]
print(f"machine: {ctx.get('num_cpus')} CPUs at {ctx.get('mhz_per_cpu')} MHz, load {ctx.get('load_avg')}; "
      f"{len(next(iter(runs.values()), []))} repetitions, medians")
print("\n| level | simulated frame | bare Box2D | ratio |")
print("|---|---|---|---|")
heaviest = None
for name in median:
    if not name.startswith("SimulatedFrame/"):
        continue
    level = name.split("/", 1)[1]
    n = frames[name]
    sim = median[name] * 1e3 / n
    bare_name = "BareBox2dFrame/" + level
    bare = median[bare_name] * 1e3 / n if bare_name in median else float("nan")
    print(f"| {level} | {sim:.1f} µs | {bare:.1f} µs | {sim / bare:.2f}× |")
    if heaviest is None or sim > heaviest[1]:
        heaviest = (level, sim, bare)
if heaviest:
    print(f"\nheaviest: {heaviest[0]}: {heaviest[1]:.1f} µs a frame = {heaviest[1] / heaviest[2]:.2f}× bare Box2D")
print("\n| scene load, file to first frame | median |")
print("|---|---|")
for name in median:
    if name.startswith("SceneLoad/"):
        print(f"| {name.split('/', 1)[1]} | {median[name]:.2f} ms |")
print("\n| rendered frame, 1280×720 | median |")
print("|---|---|")
for name in median:
    if name.startswith("RenderFrame/"):
        print(f"| {name.split('/', 1)[1]} | {median[name]:.2f} ms |")

# Every level's frames along its whole solution: the software renderer (every few frames) and the
# OpenGL one (every frame), beside the OpenGL renderer's floor of one full-output copy.
floor = median.get("RenderFrame/opengl/floor-one-copy")
levels = sorted({n.split("/")[2] for n in counters})
if levels:
    def mid(name, key):
        return statistics.median(b[key] for b in counters[name]) if name in counters else float("nan")
    print(f"\nframes along each level's whole solution, 1280×720 (OpenGL floor, one full-output copy: "
          f"{floor if floor else float('nan'):.2f} ms; ratios are to it)")
    print("| level | OpenGL median | ×floor | 95th percentile | triangles | draw calls | textures | software median | triangles | draw calls |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    worst = []
    for level in levels:
        gl, sw = "LevelFrames/opengl/" + level, "LevelFrames/software/" + level
        m = mid(gl, "median_ms")
        print(f"| {level} | {m:.2f} ms | {m / floor if floor else float('nan'):.2f}× | {mid(gl, 'p95_ms'):.2f} ms | {mid(gl, 'triangles'):.0f} | "
              f"{mid(gl, 'draw_calls'):.1f} | {mid(gl, 'textures_MB'):.1f} MB | {mid(sw, 'median_ms'):.2f} ms | {mid(sw, 'triangles'):.0f} | "
              f"{mid(sw, 'draw_calls'):.1f} |")
        worst.append((mid(gl, "p95_ms"), level))
    meds = [mid("LevelFrames/opengl/" + l, "median_ms") for l in levels]
    print(f"\nOpenGL: median of the levels' medians {statistics.median(meds):.2f} ms; highest 95th percentile {max(worst)[0]:.2f} ms ({max(worst)[1]})")
