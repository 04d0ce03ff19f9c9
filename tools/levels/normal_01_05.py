# SPDX-License-Identifier: MIT
"""Normal levels 1 to 5: the first puzzles for two. One holds a button while the other passes, one
tips a lever that clears the other's beam, one works a lift the other rides, the ice character
shields the fire character from bubbles, and each clears the other's vanishing crates."""
from level_maps import Ref, place, thing
from levels.common import diamond, level, sign


def gate_refs(gate):
    """The properties that hand a gate and its two points to a button or a lever."""
    return {'Rope': Ref(gate), 'pos1': Ref(gate + 'Shut'), 'pos2': Ref(gate + 'Open')}


def gate(name, x, y, height, open_y, color, width=0.5):
    """A gate standing at (x, y), its centre, with its shut and open points."""
    return [thing('Gate', name, x, y, size=(width, height), **{'Sprite.color': color}),
            thing('Point', name + 'Shut', x, y), thing('Point', name + 'Open', x, open_y)]


def row(width, *runs):
    """A row of the drawing from (first column, text) runs over a wall-bounded air row."""
    cells = list('#' + '.' * (width - 2) + '#')
    for start, text in runs:
        cells[start:start + len(text)] = text
    return ''.join(cells)


# -------------------------------------------------------------------------- normal 1: hold the door
# The wall across the level has two doorways: a low one barred by a gate its button holds open,
# and a high one over it, barred by a gate only a lever on the far side opens. The ice character
# (steered first) walks back onto the button behind the start; the fire character, on the rise
# beside it, walks off the rise and two steps down under the shelf, through the low doorway,
# jumps over its fire pool (through the diamond over it) and tips the lever by the far wall, away
# from its way back. Swapped, the ice character steps off the button, climbs the step onto the rise and
# jumps from it to the shelf, walks through the high doorway, takes its diamond at the far end of
# the shelf and drops down to the door. Neither can pass alone: the button stands on the wall's
# near side, the lever on its far side. One who misses the shelf lands under it and climbs back by the steps.
def normal_01():
    w = 30
    rows = [
        '#' * w,
        row(w),
        row(w),
        row(w, (12, 'ggggg#gg')),
        row(w, (6, 'g' * 5)),
        row(w, (5, 'g#####g')),
        row(w, (1, 'g' * 4 + '#' * 7 + 'g')),
        row(w, (1, '#' * 12 + 'g' * 8 + 'ff' + 'g' * 6)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('normal-01', rows, [
        place('Ice', 3.5, 6.53), place('Fire', 10.5, 8.53),
        thing('PressButton', 'Button', 2.5, 6, **gate_refs('LowGate')),
        *gate('LowGate', 17.5, 6.5, 3, 3.5, '#ffff8a3c'),
        *gate('HighGate', 17.5, 10, 2, 12, '#ff5cc2a0'),
        thing('Lever', 'Lever', 26.5, 5.3, rotation=-30, Rope=Ref('HighGate'), pos1=Ref('HighGateOpen'), pos2=Ref('HighGateShut')),
        diamond('OverTheFire', 22, 7.0),
        diamond('OnTheShelf', 19, 9.6),
        place('Door', 20, 6),
    ])




def beam(name, x, ceiling):
    """A beam hanging from the ceiling at x, its housing with it."""
    return [thing('LaserEmitter', name + 'Housing', x, ceiling - 0.25, rotation=90),
            thing('Laser', name, x, ceiling - 0.25, rotation=90)]


# -------------------------------------------------------------------------- normal 2: beam keeper
# Two pairs of beams cross the way to the door, and they kill both characters. The lever of each
# pair stands at the back of a low nook behind a pool four units wide, under a shelf: the first
# behind fire, in the start area, where only the fire character may walk; the second behind water,
# past the first beams, where only the ice character may. The fire character walks through its
# pool and tips the first lever (it falls towards the nook's wall), which clears the first beams;
# both climb the steps onto the second nook's shelf; the ice character drops down beyond it and
# wades back under it to the second lever, which clears the second beams (a block stops one who
# runs off the shelf short of them), and both walk on to the door. Each lever keeps the other's way clear: neither gets far alone.
def normal_02():
    w = 46
    rows = [
        '#' * w,
        row(w),
        row(w),
        row(w),
        row(w, (1, 'g' * 6), (22, 'g' * 8)),
        row(w, (20, 'gg')),
        row(w, (18, 'gg##'), (33, 'gg')),
        row(w, (1, 'gg' + 'ffff' + 'g' * 11 + '#' * 4 + 'gg' + 'wwww' + 'g' * 17)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('normal-02', rows, [
        place('Fire', 8, 5.53, colaze=True), place('Ice', 10.5, 5.53, coLaze=True),
        thing('Lever', 'FireLever', 1.8, 5.3, tia=Ref('FirstBeamA'), tia2=Ref('FirstBeamB')),
        *beam('FirstBeamA', 15, 11), *beam('FirstBeamB', 16.5, 11),
        thing('Lever', 'IceLever', 23.2, 5.3, tia=Ref('SecondBeamA'), tia2=Ref('SecondBeamB')),
        *beam('SecondBeamA', 37, 11), *beam('SecondBeamB', 38.5, 11),
        diamond('OverTheFire', 4.5, 5.7),
        diamond('OverTheWater', 26, 5.7),
        diamond('OnTheShelf', 26, 8.7),
        place('Door', 42.5, 6),
    ])




# -------------------------------------------------------------------------- normal 3: lift operator
# The door stands on a high floor three units over the start, out of any jump. A lift at its foot
# covers a goo pit while it is down and rises to the high floor while either plate of its group is
# pressed: one on the low floor behind the start, one up on the high floor by the lift. One rides
# it up while the other stands on the low plate, then steps onto the high plate once the lift has
# come down for the other and sent it up. The order matters: a lift sent up empty opens the pit,
# and whoever walks on there falls in. The high floor lies open to the sky: its pools are jumped
# with the full height of a jump. It is short (the pools close together, the door two units past
# the fire pool), so the last walk to the door and any walk back to the plate are brief.
def normal_03():
    w = 32
    rows = [
        '#' * 14 + '.' * 17 + '#',
        row(w, (4, '####'), (13, '#')),
        row(w),
        row(w),
        row(w, (14, 'g' * 6 + 'ww' + 'g' * 3 + 'ff' + 'g' * 4)),
        row(w, (14, '#' * 17)),
        row(w, (14, '#' * 17)),
        row(w, (1, 'g' * 11 + '..' + '#' * 17)),
        row(w, (1, '#' * 11 + 'bb' + '#' * 17)),
        '#' * w, '#' * w, '#' * w,
    ]
    lift = {'Rope': Ref('Lift'), 'pos1': Ref('LiftDown'), 'pos2': Ref('LiftUp')}
    level('normal-03', rows, [
        place('Ice', 5, 5.53), place('Fire', 9, 5.53),
        thing('PressButton', 'LowButton', 2.5, 5, **lift),
        thing('Track', 'LiftTrack', 13, 6.35, size=(2, 3.3)),  # where the lift runs and stops
        thing('Platform', 'Lift', 13, 4.85),
        thing('Point', 'LiftDown', 13, 4.85), thing('Point', 'LiftUp', 13, 7.85),
        thing('PressButton', 'HighButton', 16.5, 8, **lift),
        diamond('ByTheButton', 7, 5.8),
        diamond('OverTheWater', 21, 8.7),
        diamond('OverTheFire', 26, 8.6),
        place('Door', 28.5, 9),
    ])




def vent(name, x, floor, ceiling, every=0.5):
    """A vent on the floor at x blowing a bubble every `every` seconds, its stopper under the
    ceiling: a column of bubbles the fire character cannot pass."""
    return [thing('BubbleEmitter', name, x, floor + 0.25, lienTuc=True, index=0, timeXuathien=every),
            thing('Stopper', name + 'Top', x, ceiling - 0.25, size=(1.2, 0.5))]


# -------------------------------------------------------------------------- normal 4: shield
# Three vents under a low ceiling blow columns of water bubbles too close together for the fire
# character to slip between; they burst harmlessly on the ice character. The ice character stands
# on a vent and holds its bubbles down while the fire character jumps over it and lands short of
# the next column; then the ice character jumps over the fire character onto the next vent, and so
# on: a leapfrog through the field, a diamond over each vent in the arc of the jump. The ice
# character starts ahead, past the fire pool the fire character walks through (its diamond over
# it), so neither pushes the other into a pool whichever is steered first; last the fire
# character jumps a water pool (through the diamond over it) and goes in, and the ice character,
# handed the controls, wades after it.
def normal_04():
    w = 40
    rows = [
        '#' * w,
        row(w, (12, '#' * 16)),
        row(w),
        row(w),
        row(w),
        row(w),
        row(w),
        row(w, (1, 'g' * 9 + 'ff' + 'g' * 18 + 'ww' + 'g' * 7)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('normal-04', rows, [
        place('Fire', 4, 5.53), place('Ice', 13, 5.53), sign('SignVents', 6.5, 'sign.vents'),
        *vent('VentA', 15, 5, 10), *vent('VentB', 19.5, 5, 10), *vent('VentC', 24, 5, 10),
        diamond('OverVentA', 15, 7.0), diamond('OverVentB', 19.5, 7.0), diamond('OverVentC', 24, 7.0),
        diamond('OverTheFire', 11, 5.7), diamond('OverTheWater', 31, 7.2),
        place('Door', 35, 6),
    ])




# -------------------------------------------------------------------------- normal 5: crate swap
# Two pools on the way to the door, each walled in by crates two and a half units high that only
# the other character can melt: orange crates about the water pool (the ice character's diamond low
# over it), blue crates about the fire pool (the fire character's). The fire character walks into
# the first orange crate, jumps the water and melts the second in the air; the ice character wades
# through for its diamond, jumps over the fire character waiting on the hump, walks into the first
# blue crate and jumps the fire pool through the second; the fire character walks through its pool
# for its diamond. Neither crate wall can be jumped, so neither gets past the other's pool alone.
# The fire character starts on a block the ice character bumps into, so it is not pushed in.
def normal_05():
    w = 40
    rows = [
        '#' * w,
        row(w, (4, '###'), (24, '####'), (34, '##')),
        row(w, (5, '#'), (25, '##')),
        row(w),
        row(w),
        row(w),
        row(w, (4, 'gg'), (14, 'ggg'), (28, 'g' * 5)),
        row(w, (1, 'g' * 3 + '##' + 'g' * 3 + 'ww' + 'g' * 3 + '###' + 'ggg' + 'ff' + 'g' * 6 + '#' * 5 + 'g' * 6)),
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    crate = (1, 2.5)
    level('normal-05', rows, [
        place('Ice', 2, 5.53), place('Fire', 5, 6.53),
        thing('FireBox', 'OrangeBefore', 7.5, 6.25, size=crate),
        thing('FireBox', 'OrangeAfter', 12.5, 6.25, size=crate),
        diamond('InTheWater', 10, 5.7),
        thing('IceBox', 'BlueBefore', 18.5, 6.25, size=crate),
        thing('IceBox', 'BlueAfter', 23.5, 6.25, size=crate),
        diamond('InTheFire', 21, 5.7),
        diamond('OnTheHump', 15.5, 7.2),
        place('Door', 30, 7),
    ])


LEVELS = [normal_01, normal_02, normal_03, normal_04, normal_05]
