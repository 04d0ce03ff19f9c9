# SPDX-License-Identifier: MIT
"""What every level script shares: the frame (12 rows, or more for a level that climbs), the diamond
and the tutorial sign."""
from level_maps import camera, thing, write_map

HEIGHT = 12


def level(name, rows, objects):
    # A level 12 rows high is seen whole; a taller one climbs, and the camera follows the steered
    # character (or frames both, when they are close) up and down.
    assert len(rows) >= HEIGHT, name + ': a level is at least 12 rows high'
    width = len(rows[0])
    write_map(name, rows, objects + [camera(width, len(rows))])


def diamond(name, x, y):
    return thing('KimCuong', name, x, y)


# A tutorial sign hangs high, over the characters' jumps and under the counters; its words are a
# key of assets/strings.json, shown in the player's language.
SIGN_SIZE = (6.0, 2.1)
SIGN_Y = 9.1


def sign(name, x, key):
    return thing('Sign', name, x, SIGN_Y, size=SIGN_SIZE, key=key)
