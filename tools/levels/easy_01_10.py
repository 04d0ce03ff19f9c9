# SPDX-License-Identifier: MIT
"""Easy levels 1 to 10: running and jumping, swapping, the three kinds of pool, diamonds and the door,
buttons and gates, boxes, the timed button and levers."""
from level_maps import Ref, place, thing
from levels.common import diamond, level, sign


# -------------------------------------------------------------------------- easy 1: first steps
# Run and jump, nothing that can hurt. The ice character (steered first) walks right, hops a step
# one unit high, two shallow dips (falling in only costs a hop out) and a ledge with the diamond,
# and goes through the door; the fire character, steered then, follows the same way.
def easy_01():
    rows = [
        '#' * 36,
        '#' + '.' * 34 + '#',
        '#' + '.' * 34 + '#',
        '#' + '.' * 34 + '#',
        '#' + '.' * 34 + '#',
        '#' + '.' * 23 + 'gggg' + '.' * 7 + '#',
        '#' + '.' * 8 + 'ggg' + '.' * 11 + 'g####g' + '.' * 6 + '#',
        '#' + 'g' * 8 + '###' + 'g' * 4 + '.' + 'g' * 4 + '..' + '#' * 6 + 'g' * 6 + '#',
        '#' * 16 + 'g' + '#' * 4 + 'gg' + '#' * 13,
        '#' * 36,
        '#' * 36,
        '#' * 36,
    ]
    level('easy-01', rows, [
        place('Fire', 2.5, 5.53), place('Ice', 3.7, 5.53),
        diamond('Diamond', 25.5, 7.6),
        place('Door', 32, 6),
        sign('SignMoves', 6, 'sign.moves'), sign('SignDoor', 32, 'sign.door'),
    ])


# -------------------------------------------------------------------------- easy 2: two ways
# Swapping. The ice character starts on the floor, the fire character on a shelf too high for the
# ice character, with the diamond. The door in the middle stays shut until the fire character has
# fetched the diamond and dropped down: the swap button is the only way to steer it. Nothing climbs
# back onto the shelf, so a roof two units over it keeps a jump from passing over the diamond.
def easy_02():
    air = '#' + '.' * 30 + '#'
    rows = [
        '#' * 32,
        '#' + '.' * 22 + '#' * 9,        # a low roof over the shelf: no jump clears the diamond
        air, air,
        '#' + '.' * 22 + 'g' * 8 + '#',
        air,
        '#' + '.' * 7 + 'gg' + '.' * 21 + '#',
        '#' + 'g' * 7 + '##' + 'g' * 21 + '#',
        '#' * 32, '#' * 32, '#' * 32, '#' * 32,
    ]
    level('easy-02', rows, [
        place('Fire', 29, 8.53), place('Ice', 2.5, 5.53),
        diamond('Diamond', 25.5, 8.75),
        place('Door', 16, 6),
        sign('SignSwap', 6, 'sign.swap'),
    ])


# -------------------------------------------------------------------------- easy 3: cold water
# Water. The characters start at the two ends with the door between them, so neither is in the
# other's way whichever is steered. The ice character wades through its two pools to the door; the
# fire character must jump its pools: first one a unit wide, easy to clear, then two pools two wide
# with a stone three wide between (room to land, stop and jump again), the diamond over the stone.
def easy_03():
    air = '#' + '.' * 34 + '#'
    rows = [
        '#' * 36,
        air, air, air, air, air, air,
        '#' + 'g' * 7 + 'w' + 'g' * 4 + 'ww' + 'ggg' + 'ww' + 'g' * 4 + 'ww' + 'g' * 3 + 'ww' + 'g' * 4 + '#',
        '#' * 36, '#' * 36, '#' * 36, '#' * 36,
    ]
    level('easy-03', rows, [
        place('Fire', 2.5, 5.53), place('Ice', 33, 5.53),
        diamond('Diamond', 16.5, 6.6),
        place('Door', 21.5, 6),
        sign('SignWater', 7, 'sign.water'),
    ])


# -------------------------------------------------------------------------- easy 4: hot feet
# Fire, the mirror of level 3: now the ice character jumps the pools (one a unit wide, then two
# with a stone between) and the fire character walks through its own. The twist: the diamond
# floats low over the wide fire pool on the fire character's side, where only it may fetch it. The
# door stands on wide ground: a character handed the controls there has time to stop.
def easy_04():
    air = '#' + '.' * 34 + '#'
    rows = [
        '#' * 36,
        air, air, air, air, air, air,
        '#' + 'g' * 6 + 'f' + 'g' * 4 + 'ff' + 'ggg' + 'ff' + 'g' * 7 + 'fff' + 'gg' + 'f' + 'g' * 3 + '#',
        '#' * 36, '#' * 36, '#' * 36, '#' * 36,
    ]
    level('easy-04', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 33.5, 5.53),
        diamond('Diamond', 27.5, 5.6),
        place('Door', 22.5, 6),
        sign('SignFire', 7, 'sign.fire'),
    ])


# -------------------------------------------------------------------------- easy 5: black goo
# Goo kills both. Each character jumps its goo pits on its way to the door in the middle, first a
# narrow one, then one two wide with a diamond over it, in the arc of the jump. The twist: each
# side also has a pool of its own character's kind, harmless to it, and the fire character's goo
# pit lies right before its fire pool, where it may land.
def easy_05():
    air = '#' + '.' * 36 + '#'
    rows = [
        '#' * 38,
        air, air, air, air, air, air,
        '#' + 'g' * 5 + 'b' + 'g' * 4 + 'bb' + 'gg' + 'ww' + 'g' * 7 + 'ff' + 'bb' + 'g' * 4 + 'b' + 'g' * 4 + '#',
        '#' * 38, '#' * 38, '#' * 38, '#' * 38,
    ]
    level('easy-05', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 35, 5.53),
        diamond('DiamondIce', 12, 7.2), diamond('DiamondFire', 27, 7.2),
        place('Door', 20.5, 6),
        sign('SignGoo', 6, 'sign.goo'), sign('SignOwnPool', 30, 'sign.ownPool'),
    ])


# -------------------------------------------------------------------------- easy 6: diamond run
# Diamonds and the door, up on a hill: four diamonds, two on each character's way, and the door on
# the hilltop stays shut until the last is taken. Each side has a diamond low in a pool only its
# own character may enter and one to jump for. The ice character (steered first) hops up the stairs
# at the left (the diamond over the second step) and wades its water pool on the top; the fire
# character, from the other end, walks through its fire pool at the foot of the hill, hops up the
# stairs at the right and jumps the goo pit on the top (the diamond over it). The ice character
# waits short of the door, the fire character's way to it is clear.
def tall(width, height=16):
    """A closed room `height` rows high: the ceiling, air and side walls, the floor at y 5 (solid
    under it)."""
    air = '#' + '.' * (width - 2) + '#'
    return ['#' * width] + [air] * (height - 6) + ['#' + 'g' * (width - 2) + '#'] + ['#' * width] * 4


def paint(rows, y, x, text):
    """Writes `text` into the row whose cells span world y to y + 1, from column `x` on."""
    r = len(rows) - 1 - y
    rows[r] = rows[r][:x] + text + rows[r][x + len(text):]


def easy_06():
    w = 40
    rows = tall(w)
    for y in (5, 6, 7):                  # the hill, its top at y 9
        paint(rows, y, 9, '#' * 19)
    paint(rows, 8, 9, 'g' * 19)
    paint(rows, 5, 3, 'gg####')          # the stairs up each side: three steps a unit high, two wide
    paint(rows, 6, 5, 'gg##')
    paint(rows, 7, 7, 'gg')
    paint(rows, 5, 28, '####gg')
    paint(rows, 6, 28, '##gg')
    paint(rows, 7, 28, 'gg')
    paint(rows, 8, 11, 'ww')             # the ice character's pool and the goo pit on the top
    paint(rows, 8, 22, 'bb')
    paint(rows, 4, 34, 'fff')            # the fire character's pool at the foot of the hill
    level('easy-06', rows, [
        place('Ice', 1.6, 5.53), place('Fire', 38.2, 5.53),
        diamond('OverTheStep', 5.8, 8.4), diamond('InTheWater', 12, 8.6),
        diamond('OverTheGoo', 23, 10.9), diamond('InTheFire', 35.5, 5.6),
        place('Door', 17.5, 10),
    ])


# -------------------------------------------------------------------------- easy 7: the first button
# A button opens its gate while it is pressed, and the two help each other between two floors.
# Nothing here can hurt. The ice character, steered first, hops up the stairs behind it onto the
# shelf and stands on the button at the shelf's end: the gate on the floor below opens. Swapped,
# the fire character, which starts under the shelf, walks through the gate onto the second button of
# the same group, past it, which holds the gate open for the ice character: it drops off the shelf,
# walks through and jumps over the fire character. The diamond waits on a step before the door.
def easy_07():
    rows = tall(32)
    paint(rows, 5, 2, 'gg####')          # the stairs: three steps a unit high, two wide
    paint(rows, 6, 4, 'gg##')
    paint(rows, 7, 6, 'gg')
    paint(rows, 8, 8, 'g' * 9)           # the shelf, its top at y 9, the floor running on under it
    paint(rows, 5, 26, 'g')              # the diamond's step
    gate = {'Rope': Ref('Gate'), 'pos1': Ref('GateShut'), 'pos2': Ref('GateOpen')}
    level('easy-07', rows, [
        place('Ice', 1.5, 5.53), place('Fire', 12.5, 5.53),
        thing('PressButton', 'ButtonHigh', 15.5, 9, **gate),
        thing('Gate', 'Gate', 20, 6.5, size=(0.5, 3), **{'Sprite.color': '#ffff8a3c'}),
        thing('Point', 'GateShut', 20, 6.5), thing('Point', 'GateOpen', 20, 9.5),
        thing('PressButton', 'ButtonPast', 22.5, 5, **gate),
        diamond('Diamond', 26.5, 6.6),
        place('Door', 29.5, 6),
    ])


# -------------------------------------------------------------------------- easy 8: push it
# A box pushed onto a button holds its gate open for as long as it stays there. The characters
# start at the two ends with the door between two gates, one for each. The ice character pushes its
# box along the floor onto its button, where a block one unit high stops the box on the plate; it
# jumps the block (through the diamond over it) and walks through. The twist on the fire
# character's side: its box stands behind it, against the wall, so it first jumps over the box to
# get behind it (stepping on the button alone opens the gate only while it stands there). The two buttons belong to two groups: each box opens only its own gate.
# The fire character's box starts four units from its button (a push of some three seconds; it
# was seven, a long hold with nothing to do), so its end of the floor is three units shorter.
def easy_08():
    rows = [
        '#' * 37,
        '#' + '.' * 35 + '#', '#' + '.' * 35 + '#', '#' + '.' * 35 + '#',
        '#' + '.' * 35 + '#', '#' + '.' * 35 + '#',
        '#' + '.' * 10 + 'g' + '.' * 16 + 'g' + '.' * 7 + '#',
        '#' + 'g' * 10 + '#' + 'g' * 16 + '#' + 'g' * 7 + '#',
        '#' * 37, '#' * 37, '#' * 37, '#' * 37,
    ]
    ice_gate = {'Rope': Ref('IceGate'), 'pos1': Ref('IceGateShut'), 'pos2': Ref('IceGateOpen')}
    fire_gate = {'Rope': Ref('FireGate'), 'pos1': Ref('FireGateShut'), 'pos2': Ref('FireGateOpen')}
    level('easy-08', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 31.5, 5.53),
        thing('Box', 'IceBox', 5.5, 5.46),
        thing('PressButton', 'IceButton', 10.5, 5, **ice_gate),
        thing('Gate', 'IceGate', 14.5, 6.5, size=(0.5, 3), **{'Sprite.color': '#ffff8a3c'}),
        thing('Point', 'IceGateShut', 14.5, 6.5), thing('Point', 'IceGateOpen', 14.5, 9.5),
        thing('Box', 'FireBox', 33.5, 5.46),
        thing('PressButton3', 'FireButton', 29.5, 5, **fire_gate),
        thing('Gate', 'FireGate', 25.5, 6.5, size=(0.5, 3), **{'Sprite.color': '#ffb67cff'}),
        thing('Point', 'FireGateShut', 25.5, 6.5), thing('Point', 'FireGateOpen', 25.5, 9.5),
        diamond('OverIceBlock', 11.5, 7.0), diamond('OverFireBlock', 28.5, 7.0),
        place('Door', 20, 6),
        # A box pushed into the end wall has no way back (no one gets behind it): it goes home.
        thing('BoxReturn', 'IceBoxHome', 1.5, 5.5, size=(1, 1), box=Ref('IceBox')),
        thing('BoxReturn', 'FireBoxHome', 35.5, 5.5, size=(1, 1), box=Ref('FireBox')),
    ])


# -------------------------------------------------------------------------- easy 9: quick feet
# The timed button: its gate rises while it is pressed and stays up for its meter's time after it
# is left, then slides back. The characters start at the two ends with the door between. The ice
# character stands on its button until the gate is up and runs the five units to it: three
# seconds are plenty. The twist on the fire character's side: the run is longer and has a block
# to hop on the way (the diamond over it), so its button holds the gate five seconds.
def easy_09():
    rows = [
        '#' * 40,
        '#' + '.' * 38 + '#', '#' + '.' * 38 + '#', '#' + '.' * 38 + '#',
        '#' + '.' * 38 + '#', '#' + '.' * 38 + '#',
        '#' + '.' * 30 + 'g' + '.' * 7 + '#',
        '#' + 'g' * 30 + '#' + 'g' * 7 + '#',
        '#' * 40, '#' * 40, '#' * 40, '#' * 40,
    ]
    level('easy-09', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 37.5, 5.53),
        thing('TimedButton', 'IceTimer', 5, 5, Rope=Ref('IceGate'), pos1=Ref('IceGateShut'), pos2=Ref('IceGateOpen'), timeOpen=3.0),
        thing('Gate', 'IceGate', 10, 6.5, size=(0.5, 3), **{'Sprite.color': '#ff5cd68a'}),
        thing('Point', 'IceGateShut', 10, 6.5), thing('Point', 'IceGateOpen', 10, 9.5),
        diamond('PastIceGate', 13.5, 5.8),
        place('Door', 20, 6),
        thing('Gate', 'FireGate', 28, 6.5, size=(0.5, 3), **{'Sprite.color': '#ff5cd68a'}),
        thing('Point', 'FireGateShut', 28, 6.5), thing('Point', 'FireGateOpen', 28, 9.5),
        diamond('OverFireBlock', 31.5, 7.0),
        thing('TimedButton', 'FireTimer', 35.5, 5, Rope=Ref('FireGate'), pos1=Ref('FireGateShut'), pos2=Ref('FireGateOpen'), timeOpen=5.0),
    ])


# -------------------------------------------------------------------------- easy 10: tip the lever
# A lever slides its gate when it is pushed over. The characters start on two floors, the door on a
# plateau between them: the ice character on the low floor at the left, the fire character on a
# high shelf at the right, two units over the plateau. The ice character walks back into the lever
# behind it, which leans towards it, tips it over (away from the way on), and the gate ahead rises;
# it walks through and hops up the stairs to the plateau. The twist on the fire character's side:
# its lever leans away from it, so pushing it from where the fire character starts does nothing; it
# jumps over the lever to the wall and pushes it back, then walks through its gate and drops from
# the shelf onto the plateau.
def easy_10():
    w = 36
    rows = tall(w, 17)
    paint(rows, 5, 14, 'gg' + '#' * 9)   # the stairs up to the plateau (its top at y 8)
    paint(rows, 6, 16, 'gg' + '#' * 7)
    paint(rows, 7, 18, 'g' * 5)
    for y in (5, 6, 7, 8):               # the fire character's shelf, its top at y 10
        paint(rows, y, 23, '#' * 12)
    paint(rows, 9, 23, 'g' * 12)
    level('easy-10', rows, [
        place('Ice', 4.8, 5.53), place('Fire', 29, 10.53),
        thing('Lever', 'IceLever', 2.5, 5.3, Rope=Ref('IceGate'), pos1=Ref('IceGateShut'), pos2=Ref('IceGateOpen')),
        thing('Gate', 'IceGate', 10, 6.5, size=(0.5, 3), **{'Sprite.color': '#ff5cc2a0'}),
        thing('Point', 'IceGateShut', 10, 6.5), thing('Point', 'IceGateOpen', 10, 9.5),
        diamond('PastIceGate', 12.5, 5.8),
        place('Door', 20.5, 9),
        diamond('BeforeFireGate', 26.8, 10.8),
        thing('Gate', 'FireGate', 24.6, 11.5, size=(0.5, 3), **{'Sprite.color': '#ff5cc2a0'}),
        thing('Point', 'FireGateShut', 24.6, 11.5), thing('Point', 'FireGateOpen', 24.6, 14.5),
        thing('Lever', 'FireLever', 31.5, 10.3, Rope=Ref('FireGate'), pos1=Ref('FireGateShut'), pos2=Ref('FireGateOpen')),
    ])


LEVELS = [easy_01, easy_02, easy_03, easy_04, easy_05, easy_06, easy_07, easy_08, easy_09, easy_10]
