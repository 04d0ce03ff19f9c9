#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the long walks of a level's solution: replays assets/solutions/LEVEL.txt headless,
reading both characters' positions every six frames (one run to each sample; the replays are
deterministic), and prints the frame of the win and, for each character, its longest

  flat  stretch moving one way at one height: walking, pushing or riding a level ferry, no hop;
  trip  stretch moving one way, hops and drops allowed: a walk with a hop or two on the way.

Neither counts standing still (waiting on a button, for a ferry or a gate). Seconds are frames
over 60, from sample to sample (so within a tenth of a second).

  python3 tools/walk-stretches.py [--game build/dev/emberfrost] LEVEL [LEVEL=INPUT ...]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

STEP = 6          # frames between samples
MOVING = 0.05     # units per sample (0.5 a second): slower is standing
LEVEL = 0.03      # units per sample up or down still counted as one height
LAST_FRAME = 3600  # what the solutions test allows a level
TAGS = {'Player': 'fire', 'PlayerIce': 'ice'}


def sample(game, scene, solution, frames, dump):
    subprocess.run([game, '--headless', '--scene', scene, '--frames', str(frames), '--input', solution, '--dump', dump],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(dump) as f:
        state = json.load(f)
    where = {o['tag']: o['position'][:2] for o in state['objects'] if o['tag'] in TAGS and o['active']}
    return where, 'win' in state['log']


def way(a, b, tag, flat):
    """-1 or +1 when the character moved that way from sample a to b (at one height when flat), else 0."""
    if tag not in a or tag not in b:
        return 0
    dx, dy = b[tag][0] - a[tag][0], b[tag][1] - a[tag][1]
    if abs(dx) <= MOVING or (flat and abs(dy) >= LEVEL):
        return 0
    return 1 if dx > 0 else -1


def longest(track, tag, flat):
    """(frames, first frame, last frame) of the longest one-way stretch."""
    best, start, going = (0, 0, 0), None, 0
    for (f0, a), (f1, b) in zip(track, track[1:]):
        w = way(a, b, tag, flat)
        if w == 0 or w != going:
            start, going = (f0, w) if w else (None, 0)
        if start is not None and f1 - start > best[0]:
            best = (f1 - start, start, f1)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--game', default='build/dev/emberfrost')
    parser.add_argument('levels', nargs='+', help='LEVEL, or LEVEL=INPUT for another input file')
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        dump = os.path.join(scratch, 'dump.json')
        for arg in args.levels:
            scene, _, solution = arg.partition('=')
            solution = solution or os.path.join('assets', 'solutions', scene + '.txt')
            track, won = [], None
            for frame in range(STEP, LAST_FRAME + 1, STEP):
                where, win = sample(args.game, scene, solution, frame, dump)
                track.append((frame, where))
                if win:
                    won = frame
                    break
            line = ['%s: won at %s' % (scene, '%d (%.1f s)' % (won, won / 60) if won else 'no frame')]
            for tag, who in TAGS.items():
                fl, tr = longest(track, tag, True), longest(track, tag, False)
                line.append('%s flat %.1f s (frames %d-%d), trip %.1f s (%d-%d)' % (who, fl[0] / 60, fl[1], fl[2], tr[0] / 60, tr[1], tr[2]))
            print('; '.join(line), flush=True)
            if not won:
                sys.exit(1)


if __name__ == '__main__':
    main()
