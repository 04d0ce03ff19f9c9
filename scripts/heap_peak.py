#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The heap at its peak, from a heaptrack data file, split by who allocated it: the GL libraries
(any frame of the allocation's backtrace in Mesa or the GL dispatch libraries) and the game (the
rest: the game's own code and what it asks SDL, SDL_mixer, SDL_ttf and the others to hold).
Run by scripts/memory.sh; see docs/performance.md.

    heap_peak.py FILE.zst [TOP]     prints JSON: peak, gl, game and the game's TOP largest places
                                    (the innermost frame in the game's own binary; default 8)"""
import json
import re
import subprocess
import sys

# Modules whose allocations are the renderer's, not the game's.
GL_MODULES = re.compile(r"(/dri/|swrast_dri|libLLVM|libgallium|libGLX|libGL\.so|libGLdispatch|libglapi|libEGL|"
                        r"libdrm|libxcb-glx|libxshmfence|libvulkan)")

LIBRARY_CODE = re.compile(r"(void |bool )?(std::|nlohmann::|__gnu_cxx::|operator new|0x)")


def read(path):
    """The data file's records in order (heaptrack's interpreted format, version 3)."""
    text = subprocess.run(["zstdcat", path], check=True, capture_output=True).stdout.decode("utf-8", "replace")
    return text.split("\n")


def short(function):
    """A function's name without its template arguments and parameters."""
    while True:
        shorter = re.sub(r"<[^<>]*>", "", function)
        if shorter == function:
            break
        function = shorter
    return function.split("(", 1)[0] if not function.startswith("(") else function


def main():
    path, top = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8
    lines = read(path)
    strings = [""]  # 1-based
    ips = [None]  # 1-based: (module, function)
    traces = [(0, 0)]  # 1-based: (ip, parent)
    allocs = []  # 0-based: (size, trace)
    is_gl = []  # per allocation record
    exe = None
    memo = {}  # trace -> (passes through a GL library, innermost frame in the game's binary)

    def classify(trace):
        path = []
        while trace and trace not in memo:
            path.append(trace)
            trace = traces[trace][1]
        gl, place = memo.get(trace, (False, None))
        for t in reversed(path):  # from the root down to the allocation
            module, function = ips[traces[t][0]]
            gl = gl or bool(GL_MODULES.search(module))
            # The innermost frame of the game's own code: library templates compiled into the
            # binary (the standard library's, the JSON reader's) name the caller instead.
            if (module == exe or module.endswith("/" + exe.rsplit("/", 1)[-1])) and (place is None or not LIBRARY_CODE.match(function)):
                place = function
            memo[t] = (gl, place)
        return memo[path[0]] if path else (gl, place)

    # First pass: the tables, and the live bytes over time (all, the game's) to find their peaks.
    live = game = 0
    peak = {"all": (0, 0, 0), "game": (0, 0, 0)}  # (bytes, line, ms)
    now = 0
    for n, line in enumerate(lines):
        if not line:
            continue
        kind = line[0]
        if kind == "+" or kind == "-":
            a = int(line[2:], 16)
            size = allocs[a][0] if kind == "+" else -allocs[a][0]
            live += size
            if not is_gl[a]:
                game += size
            if kind == "+":
                if live > peak["all"][0]:
                    peak["all"] = (live, n, now)
                if game > peak["game"][0]:
                    peak["game"] = (game, n, now)
        elif kind == "a":
            size, trace = line[2:].split()
            allocs.append((int(size, 16), int(trace, 16)))
            is_gl.append(classify(int(trace, 16))[0])
        elif kind == "t":
            ip, parent = line[2:].split()
            traces.append((int(ip, 16), int(parent, 16)))
        elif kind == "i":
            fields = line[2:].split()
            module = strings[int(fields[1], 16)] if len(fields) > 1 else ""
            function = short(strings[int(fields[2], 16)]) if len(fields) > 2 else "0x" + fields[0]
            ips.append((module, function))
        elif kind == "s":
            strings.append(line[2:].split(" ", 1)[1] if " " in line[2:] else "")
        elif kind == "c":
            now = int(line[2:], 16)
        elif kind == "X" and exe is None:
            exe = line[2:].split()[0]

    def split_at(upto):
        """What is live after the given line: GL's bytes, the game's, the game's largest places."""
        count = [0] * len(allocs)
        for line in lines[:upto + 1]:
            if line[:1] == "+":
                count[int(line[2:], 16)] += 1
            elif line[:1] == "-":
                count[int(line[2:], 16)] -= 1
        gl_bytes = game_bytes = 0
        places = {}
        for (size, trace), c, gl in zip(allocs, count, is_gl):
            if c <= 0:
                continue
            if gl:
                gl_bytes += size * c
            else:
                game_bytes += size * c
                key = classify(trace)[1] or "(outside the game's code)"
                places[key] = places.get(key, 0) + size * c
        return gl_bytes, game_bytes, sorted(places.items(), key=lambda kv: -kv[1])[:top]

    gl_bytes, game_bytes, places = split_at(peak["all"][1])
    _, _, game_places = split_at(peak["game"][1])
    print(json.dumps({"peak": peak["all"][0], "peak_ms": peak["all"][2], "gl": gl_bytes, "game": game_bytes, "places": places,
                      "game_peak": peak["game"][0], "game_peak_ms": peak["game"][2], "game_peak_places": game_places}))


main()
