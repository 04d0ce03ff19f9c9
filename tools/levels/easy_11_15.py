"""Easy levels 11 to 15: beams and their lever, bubbles, the ferry, a box as a step and the
vanishing crates."""
from level_maps import Ref, place, thing
from levels.common import diamond, level


def row(width, *runs):
    """One row of a drawing: runs of (first column, text) laid over air inside the side walls."""
    cells = ['#'] + ['.'] * (width - 2) + ['#']
    for col, text in runs:
        cells[col:col + len(text)] = text
    return ''.join(cells)


def beam(name, x, y):
    """A beam hanging from an overhang whose underside is at y, shining straight down, with its
    housing."""
    return [thing('LaserEmitter', name + 'Housing', x, y - 0.25, rotation=90),
            thing('Laser', name, x, y - 0.25, rotation=90)]


# -------------------------------------------------------------------------- easy 11: beams
# Beams kill here, both characters. Each character's way to the door in the middle passes under
# two beams hanging from an overhang, and its lever stands before them. The ice character walks back
# into the lever behind it, tips it away from its way and the beams go out; it walks under the
# overhang through the diamond. The twist on the fire character's side: its lever stands ahead of
# it and falls into its way when tipped, so it backs off and jumps the lever; its diamond waits on
# a block between its beams.
def easy_11():
    w = 40
    rows = [
        '#' * w,
        row(w, (7, '#####'), (24, '######')),
        row(w, (7, '#####'), (24, '######')),
        row(w), row(w), row(w),
        row(w, (17, 'ggggggg'), (26, 'gg')),
        row(w, (1, 'g' * 16), (17, '#######'), (24, 'gg'), (26, '##'), (28, 'g' * 11)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    beams = (beam('IceBeamA', 8, 9) + beam('IceBeamB', 11, 9) + beam('FireBeamA', 25, 9) + beam('FireBeamB', 29, 9))
    level('easy-11', rows, beams + [
        place('Ice', 4.8, 5.53, coLaze=True), place('Fire', 35.5, 5.53, colaze=True),
        thing('Lever', 'IceLever', 2.5, 5.3, tia=Ref('IceBeamA'), tia2=Ref('IceBeamB')),
        diamond('BetweenIceBeams', 9.5, 5.8),
        place('Door', 22, 7),
        diamond('OnFireBlock', 27, 7.0),
        thing('Lever', 'FireLever', 32, 5.3, tia=Ref('FireBeamA'), tia2=Ref('FireBeamB')),
    ])


LEVELS = [easy_11]
