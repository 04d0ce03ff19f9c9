# SPDX-License-Identifier: MIT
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
# The ways are short (the overhangs a unit from the door's mound, the door in the mound's middle):
# from its lever each character walks some five seconds to the door, with a hop or two.
def easy_11():
    w = 35
    rows = [
        '#' * w,
        row(w, (6, '#####'), (19, '######')),
        row(w, (6, '#####'), (19, '######')),
        row(w), row(w), row(w),
        row(w, (12, 'ggggggg'), (21, 'gg')),
        row(w, (1, 'g' * 11), (12, '#######'), (19, 'gg'), (21, '##'), (23, 'g' * 11)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    beams = (beam('IceBeamA', 7, 9) + beam('IceBeamB', 10, 9) + beam('FireBeamA', 20, 9) + beam('FireBeamB', 24, 9))
    level('easy-11', rows, beams + [
        place('Ice', 4.8, 5.53, coLaze=True), place('Fire', 30.5, 5.53, colaze=True),
        thing('Lever', 'IceLever', 2.5, 5.3, tia=Ref('IceBeamA'), tia2=Ref('IceBeamB')),
        diamond('BetweenIceBeams', 8.5, 5.8),
        place('Door', 15.5, 7),
        diamond('OnFireBlock', 22, 7.0),
        thing('Lever', 'FireLever', 27, 5.3, tia=Ref('FireBeamA'), tia2=Ref('FireBeamB')),
    ])


def vent(name, x, y, spread, mouth=0.75, **props):
    """A bubble vent standing on the floor at height y, its two mouths `spread` apart and `mouth`
    above the floor, and the stopper under the ceiling where its bubbles burst."""
    mouths = {'pos[0]': Ref(name + 'Left'), 'pos[1]': Ref(name + 'Right')}
    return [thing('BubbleEmitter', name, x, y + 0.25, **mouths, **props),
            thing('Point', name + 'Left', x - spread / 2, y + mouth), thing('Point', name + 'Right', x + spread / 2, y + mouth),
            thing('Stopper', name + 'Top', x, 10.5, size=(3, 0.5))]


# -------------------------------------------------------------------------- easy 12: bubbles
# Water bubbles put the fire character out and burst harmlessly on the ice character. Both start
# on the left, the ice character ahead. The first vent blows one bubble every two and a half
# seconds at one of its two mouths: the fire character waits for one to rise past and crosses
# before the next. The twist: the second vent, at the bottom of a notch one tile wide in a slab,
# blows a bubble every 0.8 s, too often to cross, so the ice character drops into the notch and
# plugs it, and the fire character walks over its head. Its one mouth is in the notch's middle, so
# its bubbles rise clear of the notch's walls (a character on the lip beside it is not touched),
# and low: a bubble is born inside the ice character, well below the fire character's feet.
def easy_12():
    w = 38
    rows = [
        '#' * w,
        row(w), row(w), row(w), row(w), row(w),
        row(w, (15, 'g' * 6), (22, 'g' * 4)),
        row(w, (1, 'g' * 14), (15, '#' * 11), (26, 'g' * 11)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('easy-12', rows, vent('SlowVent', 12, 5, 0.5, timeLienTuc=2.5, index2=2)
          + vent('FastVent', 21.5, 5, 0, mouth=0.35, lienTuc=True, index=0, timeXuathien=0.8) + [
        place('Fire', 2.5, 5.53), place('Ice', 6, 5.53),
        diamond('PastSlowVent', 17, 6.8), diamond('PastFastVent', 24, 6.8),
        place('Door', 32, 6),
    ])


def ferry(name, start, end, speed, at=None):
    """A platform shuttling between `start` and `end` (its centre, 0.15 under its top), placed at
    `at` (from where it goes to `start` first), at `start` if not given."""
    return [thing('Platform', name, *(at or start), pos1=Ref(name + 'Start'), pos2=Ref(name + 'End'), speed=speed),
            thing('Point', name + 'Start', *start), thing('Point', name + 'End', *end)]


# -------------------------------------------------------------------------- easy 13: the ferry
# A platform shuttles over a pit and carries whoever stands on it. Both start on the left, the ice
# character ahead. The ferries ride half a unit above the floor, slowly (a unit a second, so a
# hop from the edge as one docks lands well on it), and stop at the pits' edges: one hops on and
# hops off at the far side; a character fallen into the dip stands clear under a ferry (one riding
# lower would shove it into the dip's wall). The first crosses a dry dip one unit deep: falling in
# only costs a hop out. The twist: the second crosses a goo pit seven wide, far too wide to jump,
# sunk one unit below the floor so a rider stays clear of the goo; this ferry rides level with the
# floor, so a character walks on and off (one that must hop on over goo, and sticks against its side
# when it does not, dies for a reason it does not see). Each rides both ferries in turn; the first
# waits before the door's mound.
def easy_13():
    w = 42
    rows = [
        '#' * w,
        row(w), row(w), row(w), row(w),
        row(w, (33, 'g' * 6)),
        row(w, (1, 'g' * 8), (15, 'g' * 6), (28, 'g' * 5), (33, '#' * 6), (39, 'gg')),
        row(w, (1, '#' * 8), (9, 'g' * 6), (15, '#' * 6), (21, 'b' * 7), (28, '#' * 13)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('easy-13', rows, ferry('DipFerry', (10, 6.35), (14, 6.35), 1.0, at=(12, 6.35))
                           + ferry('GooFerry', (22, 5.85), (27, 5.85), 1.0, at=(24.5, 5.85)) + [
        place('Fire', 2.5, 6.53), place('Ice', 6, 6.53),
        diamond('OverTheDip', 12, 7.4), diamond('OverTheGoo', 24.5, 6.9),
        place('Door', 36, 8),
    ])


# -------------------------------------------------------------------------- easy 14: stack it
# A box is a step. The door stands on a plateau three units high in the middle, too high to jump.
# The characters start at the two ends. The ice character pushes its crate, a big one (1.5 high),
# to the plateau's wall, jumps onto it (the diamond over it) and on up. The twist on the fire
# character's side: a water pool one tile wide lies at the wall's foot, so the crate is pushed
# over the pool against the wall, where it stands half on the rim (the fire character pushing it
# stays on dry ground), and the fire character climbs it from above the water.
def easy_14():
    w = 40
    rows = [
        '#' * w,
        row(w), row(w), row(w),
        row(w, (14, 'g' * 12)),
        row(w, (14, '#' * 12)),
        row(w, (14, '#' * 12)),
        row(w, (1, 'g' * 13), (14, '#' * 12), (26, 'w'), (27, 'g' * 12)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('easy-14', rows, [
        place('Ice', 5, 5.53), place('Fire', 34, 5.53),
        # Light crates (less than half a box's weight for their size): pushed at about a walk's
        # half, not a third, so the push to the wall is a couple of seconds.
        thing('Box', 'IceCrate', 9.7, 5.75, size=(1.2, 1.5), **{'BoxCollider.density': 0.4}),
        thing('Box', 'FireCrate', 30.3, 5.75, size=(1.2, 1.5), **{'BoxCollider.density': 0.4}),
        diamond('OverIceCrate', 13.2, 7.8), diamond('OverThePool', 26.8, 7.8),
        place('Door', 20, 9),
        # A crate pushed into the end wall has no way back (no one gets behind it): it goes home.
        thing('BoxReturn', 'IceCrateHome', 1.5, 5.75, size=(1, 1.5), box=Ref('IceCrate')),
        thing('BoxReturn', 'FireCrateHome', 38.5, 5.75, size=(1, 1.5), box=Ref('FireCrate')),
    ])


# -------------------------------------------------------------------------- easy 15: melting crates
# Crates three units high wall the way to the door: an orange one vanishes when the fire character
# touches it, a blue one under the ice character. Both start on the left, the fire character
# ahead, and the walls alternate, so each character clears the way for the other in turn. At the
# foot of each wall but the first lies a notch one tile wide, the size of a character: the one
# that walks up to a wall it cannot clear drops into it, and the other walks over its head into
# the wall, which vanishes; then it hops out and follows. A diamond waits between the walls.
def easy_15():
    w = 36
    rows = [
        '#' * w,
        row(w), row(w), row(w), row(w), row(w), row(w),
        row(w, (1, 'g' * 13), (15, 'g' * 5), (21, 'g' * 14)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    crate = {'size': (1, 3)}
    level('easy-15', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 5, 5.53),
        thing('FireBox', 'FireCrateFirst', 9.5, 6.5, **crate),
        diamond('PastFirstCrate', 11.5, 5.8),
        thing('IceBox', 'IceCrate', 15.5, 6.5, **crate),
        diamond('PastIceCrate', 17.5, 5.8),
        thing('FireBox', 'FireCrateLast', 21.5, 6.5, **crate),
        diamond('PastLastCrate', 25, 5.8),
        place('Door', 29, 6),
    ])


LEVELS = [easy_11, easy_12, easy_13, easy_14, easy_15]
