# SPDX-License-Identifier: MIT
"""Easy levels 16 to 20: snow and ice underfoot, the snow thrower, the lift zone, then two levels
that put the easy mode's things together (the last of them opens the normal mode)."""
from level_maps import Ref, place, thing
from levels.common import diamond, level, sign

# The floor's row: world y 4 to 5, so a character standing on it has its feet at y 5.
FLOOR = 7


def room(width, height=12):
    """A closed room: the ceiling, air, a grass-topped floor (its top at y 5) and solid ground under
    it; a room taller than 12 rows has more air over the floor."""
    air = '#' + '.' * (width - 2) + '#'
    return ['#' * width] + [air] * (height - 6) + ['#' + 'g' * (width - 2) + '#'] + ['#' * width] * 4


def paint(rows, row, col, text):
    """Writes `text` into row `row` from column `col` on (a drawing is a list of strings)."""
    rows[row] = rows[row][:col] + text + rows[row][col + len(text):]


def paint_at(rows, y, col, text):
    """Writes `text` into the row whose cells span world y to y + 1, from column `col` on."""
    paint(rows, len(rows) - 1 - y, col, text)


def patch(kind, name, left, right, floor_y=5.0):
    """A snow or ice patch from x `left` to `right`, lying on the floor whose top is at `floor_y`."""
    return thing(kind, name, (left + right) / 2, floor_y + 0.06, size=(right - left, 0.12))


# -------------------------------------------------------------------------- easy 16: slippery
# Snow slows the ice character; ice slows it too and keeps it from jumping. The characters start
# at the two ends with the door between. The ice character first crosses a snow patch (slowly,
# through the diamond low over it), then an ice patch that ends short of a block one unit high:
# the jump does nothing on the ice, and works again on the bare ground before the block. The twist:
# the last ice patch ends a step before a goo pit, so it must get off the ice before it jumps. The
# fire character's way has snow and ice too, which do nothing to it: it jumps its goo pit straight
# from the ice on its shelf (through the second diamond). The door stands on a low mound between
# them, a gentle ramp up from each side: the ice character lands from its pit at the foot of one, the
# fire character walks up the other and over its snow to the door.
def easy_16():
    rows = room(45)
    paint(rows, 6, 14, 'gg')             # the block on the ice character's way
    paint(rows, FLOOR, 14, '##')
    paint(rows, FLOOR, 21, 'bb')         # the ice character's goo pit, after the ice
    paint(rows, 6, 37, 'g' * 7)          # the fire character's shelf, iced to its edge
    paint(rows, FLOOR, 37, '#' * 7)
    paint(rows, FLOOR, 35, 'bb')         # the fire character's goo pit, under the shelf's edge
    paint(rows, 6, 23, 'rR' + 'g' * 8 + 'Ll')  # the mound the door stands on, a gentle ramp each side
    paint(rows, FLOOR, 23, '#' * 12)
    paint(rows, 1, 25, '######')         # rock hanging from the ceiling over the door
    paint(rows, 2, 27, '##')
    level('easy-16', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 42.5, 6.53),
        sign('SignSnow', 7, 'sign.snow'),  # what the snow and the ice do, before either is met
        patch('SnowPatch', 'Snow', 4.5, 7),
        diamond('OverTheSnow', 5.75, 5.7),
        patch('IcePatch', 'IceBeforeTheBlock', 10, 12.6),
        patch('IcePatch', 'IceBeforeTheGoo', 17, 19.8),
        place('Door', 28.5, 7),
        patch('SnowPatch', 'FireSnow', 30, 32.8, floor_y=6.0),
        diamond('OverTheFireGoo', 36, 8.0),
        patch('IcePatch', 'FireIce', 37, 41, floor_y=6.0),
    ])


# -------------------------------------------------------------------------- easy 17: snowballs
# A snow thrower at the foot of the fire character's shelf throws a snowball along the valley below
# every seven seconds; the ball puts the fire character out and bursts harmlessly on the ice
# character. The ice character, at the other end, walks over a mound and past the door down into
# the valley, where the balls burst on it, fetches the diamond right before the thrower and climbs
# back to wait past the door. The fire character takes its diamond on the shelf, watches a ball fly
# under it from the shelf's edge, and crosses the valley right after one, before the next. The
# door's side is short (the door two units past the valley, the mound two wide, the ice character
# starting just past it), so the ice character's way down to the thrower is a short one.
def easy_17():
    rows = room(31)
    paint(rows, 6, 1, 'g' * 9)           # the fire character's shelf over the thrower
    paint(rows, FLOOR, 1, '#' * 9)
    paint(rows, 6, 22, 'g' * 8)          # the door's side, one unit above the valley
    paint(rows, FLOOR, 22, '#' * 8)
    paint(rows, 5, 26, 'gg')             # a mound on the ice character's way
    paint(rows, 6, 26, '##')
    paint(rows, 1, 13, '#####')          # rock hanging over the valley
    paint(rows, 2, 14, '##')
    level('easy-17', rows, [
        place('Fire', 2.5, 6.53), place('Ice', 29.2, 6.53),
        diamond('OnTheShelf', 5.5, 6.7),
        thing('SnowThrower', 'Thrower', 10.6, 5.4),
        diamond('BeforeTheThrower', 12.5, 6.2),
        thing('Stopper', 'LaneEnd', 21.8, 5.6, size=(0.4, 1.2)),
        place('Door', 24.2, 7),
        diamond('OverTheMound', 27, 7.8),
    ])


# -------------------------------------------------------------------------- easy 18: updraft
# A lift zone carries whatever stands in it up (some three units: a lift gives out as the fall it
# holds back builds up). The characters start at the two ends of the low floor with the door on a
# tower in two tiers in the middle, three and six units up: floors no jump reaches. Nothing here
# can hurt. Each first meets a small updraft with a diamond over it: walk in, rise through the
# diamond, drop out. The ice character's next updraft runs up the tower's side from the floor: it
# walks in, holds towards the tower and steps onto the first tier as it rises past the edge, and
# the same again from the first tier onto the top. The twist on the fire character's side: its
# updrafts float a unit over the floor, so it jumps into them.
def zone(name, left, right, bottom, top):
    return thing('LiftZone', name, (left + right) / 2, (bottom + top) / 2, size=(right - left, top - bottom))


def easy_18():
    rows = room(40, 17)
    for y in range(5, 8):                # the tower's first tier, its top at y 8
        paint_at(rows, y, 14, ('g' if y == 7 else '#') * 12)
    for y in range(8, 11):               # and its top, at y 11, with the door
        paint_at(rows, y, 17, ('g' if y == 10 else '#') * 6)
    paint_at(rows, 5, 9, 'g')            # a stone between the updrafts on each side
    paint_at(rows, 5, 30, 'g')
    paint_at(rows, 10, 6, '###')         # rock hanging over the first updrafts
    paint_at(rows, 10, 31, '###')
    level('easy-18', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 37.5, 5.53),
        zone('IceFirstUpdraft', 6.4, 7.6, 5, 7), diamond('OverIceUpdraft', 7, 7.9),
        zone('IceUpdraft', 12.6, 13.8, 5, 8.9),
        zone('IceUpperUpdraft', 15.6, 16.8, 8, 11.9),
        place('Door', 20, 12),
        diamond('OnTheTower', 18.5, 11.7),
        zone('FireUpperUpdraft', 23.2, 24.4, 9.2, 11.9),
        zone('FireUpdraft', 26.2, 27.4, 6.2, 8.9),
        zone('FireFirstUpdraft', 32.4, 33.6, 6.2, 8), diamond('OverFireUpdraft', 33, 8.9),
    ])


# -------------------------------------------------------------------------- easy 19: review
# Pools, a moving platform and a lever together, each character on its own way; no cooperation
# yet. The characters start at the two ends with the door between two gates, each opened by the
# lever behind its character (it leans towards it and falls away from its way when pushed). Then
# each wades its own pool, jumps the other kind (a diamond low over the first, one in the arc over
# the second) and crosses a goo pit five wide on a platform, through the diamond over its middle:
# the platforms are three wide and run from rim to rim with their top 0.15 over the floor, less
# than a step, so a character at the rim walks on as one comes near (in a window, a two-wide
# platform a step higher was missed too often for an easy level, and one 0.3 up stopped a
# player who walked onto it).
def easy_19():
    rows = room(52)
    paint(rows, FLOOR, 6, 'ww')          # each character's stone between its pools is three wide
    paint(rows, FLOOR, 11, 'ff')
    paint(rows, FLOOR, 16, 'b' * 5)
    paint(rows, 6, 23, 'g')              # blocks either side of the door: a character handed the
    paint(rows, FLOOR, 23, '#')          # controls with a key held stops there, short of the goo
    paint(rows, 6, 29, 'g')
    paint(rows, FLOOR, 29, '#')
    paint(rows, FLOOR, 32, 'b' * 5)
    paint(rows, FLOOR, 40, 'ww')
    paint(rows, FLOOR, 45, 'ff')
    paint(rows, 1, 24, '#####')          # rock hanging over the door
    paint(rows, 2, 25, '###')
    ice_gate = {'Rope': Ref('IceGate'), 'pos1': Ref('IceGateShut'), 'pos2': Ref('IceGateOpen')}
    fire_gate = {'Rope': Ref('FireGate'), 'pos1': Ref('FireGateOpen'), 'pos2': Ref('FireGateShut')}
    level('easy-19', rows, [
        place('Ice', 4.8, 5.53), place('Fire', 47.7, 5.53),
        thing('Lever', 'IceLever', 2.5, 5.3, **ice_gate),
        diamond('InTheWater', 7, 5.6), diamond('OverTheFire', 12, 7.2),
        thing('Platform', 'IcePlatform', 17.5, 5.0, size=(3, 0.3), pos1=Ref('IcePlatformNear'), pos2=Ref('IcePlatformFar'), speed=0.6, enemy=False),
        thing('Point', 'IcePlatformNear', 17.5, 5.0), thing('Point', 'IcePlatformFar', 19.5, 5.0),
        diamond('OverTheIceGoo', 18.5, 6.1),
        thing('Gate', 'IceGate', 22, 6.5, size=(0.5, 3), **{'Sprite.color': '#ff5cc2a0'}),
        thing('Point', 'IceGateShut', 22, 6.5), thing('Point', 'IceGateOpen', 22, 9.5),
        place('Door', 26.5, 6),
        thing('Gate', 'FireGate', 31, 6.5, size=(0.5, 3), **{'Sprite.color': '#ff5cc2a0'}),
        thing('Point', 'FireGateShut', 31, 6.5), thing('Point', 'FireGateOpen', 31, 9.5),
        thing('Platform', 'FirePlatform', 35.5, 5.0, size=(3, 0.3), pos1=Ref('FirePlatformNear'), pos2=Ref('FirePlatformFar'), speed=0.6, enemy=False),
        thing('Point', 'FirePlatformNear', 35.5, 5.0), thing('Point', 'FirePlatformFar', 33.5, 5.0),
        diamond('OverTheFireGoo', 34.5, 6.1),
        diamond('OverTheWater', 41, 7.2), diamond('InTheFire', 46, 5.6),
        thing('Lever', 'FireLever', 49.5, 5.3, rotation=-30, **fire_gate),
    ])


# -------------------------------------------------------------------------- easy 20: graduation
# The first taste of the normal mode: buttons, updrafts and bubbles, and the two characters
# helping each other. The characters start at the two ends; the door stands on a tower in the
# middle, in two tiers three and six units up, an updraft up each face of each tier, the lower
# ones each behind a gate. The ice character's gate opens only while
# the fire character stands on the button on its side, past a bubble vent it crosses between
# bubbles; the fire character's gate opens only while the ice character, carried up its two
# updrafts, stands on the button on top of the tower. Each gate has its own group of buttons.
def easy_20():
    rows = room(44, 16)
    for y in range(5, 8):                # the door's tower: its first tier, its top at y 8
        paint_at(rows, y, 15, ('g' if y == 7 else '#') * 9)
    for y in range(8, 11):               # and its top, at y 11
        paint_at(rows, y, 17, ('g' if y == 10 else '#') * 4)
    paint_at(rows, 4, 6, 'ww')           # the ice character's pool
    paint_at(rows, 5, 37, 'g')           # a stone on the fire character's way
    paint_at(rows, 10, 5, '####')        # rock hanging from the ceiling
    paint_at(rows, 10, 35, '###')
    paint_at(rows, 9, 36, '#')
    ice_gate = {'Rope': Ref('IceGate'), 'pos1': Ref('IceGateShut'), 'pos2': Ref('IceGateOpen')}
    fire_gate = {'Rope': Ref('FireGate'), 'pos1': Ref('FireGateShut'), 'pos2': Ref('FireGateOpen')}
    level('easy-20', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 41, 5.53),
        diamond('InTheWater', 7, 5.6),
        thing('Gate', 'IceGate', 11, 6.5, size=(0.5, 3), **{'Sprite.color': '#ffff8a3c'}),
        thing('Point', 'IceGateShut', 11, 6.5), thing('Point', 'IceGateOpen', 11, 9.5),
        zone('IceUpdraft', 13.4, 14.6, 5, 8.9), diamond('InTheIceUpdraft', 14, 7.6),
        zone('IceUpperUpdraft', 15.6, 16.8, 8, 11.9),
        thing('PressButton3', 'TowerButton', 18.2, 11, **fire_gate),
        place('Door', 20.3, 12),
        zone('FireUpperUpdraft', 21.2, 22.4, 8, 11.9),
        zone('FireUpdraft', 24.4, 25.6, 5, 8.9), diamond('InTheFireUpdraft', 25, 7.6),
        thing('Gate', 'FireGate', 26.5, 6.5, size=(0.5, 3), **{'Sprite.color': '#ffb67cff'}),
        thing('Point', 'FireGateShut', 26.5, 6.5), thing('Point', 'FireGateOpen', 26.5, 9.5),
        thing('PressButton', 'FloorButton', 29, 5, **ice_gate),
        thing('BubbleEmitter', 'Vent', 33, 5.25, timeLienTuc=3.0),
        thing('Stopper', 'VentTop', 33, 9.6, size=(2, 0.4)),
        diamond('BeforeTheVent', 35.5, 5.8),
    ])


LEVELS = [easy_16, easy_17, easy_18, easy_19, easy_20]
