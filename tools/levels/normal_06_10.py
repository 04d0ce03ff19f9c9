# SPDX-License-Identifier: MIT
"""Normal levels 6 to 10: two gates held in turn, a box relay over water, two timed gates, a box
shielding a snowball lane and a lift behind a gate."""
from level_maps import Ref, place, thing
from levels.common import diamond, level

ORANGE, PURPLE, GREEN = '#ffff8a3c', '#ffb67cff', '#ff5cd68a'


def gate(name, x, floor, color, height=3.0):
    """A gate standing on the floor at x, height units tall, and its two points: shut, and lifted
    by its own height."""
    y = floor + height / 2
    return [thing('Gate', name, x, y, size=(0.5, height), **{'Sprite.color': color}),
            thing('Point', name + 'Shut', x, y), thing('Point', name + 'Open', x, y + height)]


def opens(name):
    return {'Rope': Ref(name), 'pos1': Ref(name + 'Shut'), 'pos2': Ref(name + 'Open')}


# -------------------------------------------------------------------------- normal 6: two buttons
# Two floors, two gates, two buttons for each: one before the gate, one past it. On the low floor
# the ice character holds the first gate's near button while the fire character walks through,
# hops a water pool (through a diamond) and stops on the far one at the foot of a stair, which
# holds the gate for the ice character. The ice character wades after it and stops on the second
# gate's near button, down on the low floor: the second gate stands up on the high floor. The fire
# character climbs the stair, goes through the second gate, fetches the last diamond over its own
# fire pool at the far end of the high floor and comes back onto the second gate's far button; the
# ice character climbs up and through to the door between them. The door stays shut until the
# last diamond is taken, so nobody walks into it early.
def normal_06():
    w = 36
    rows = [
        '#' * w,
        '#' + '.' * (w - 2) + '#',
        '#' + '.' * (w - 2) + '#',
        '#' + '.' * (w - 2) + '#',
        '#' + '.' * 23 + 'g' * 8 + 'ff' + 'g' + '#',
        '#' + '.' * 21 + 'gg' + '#' * 11 + '#',
        '#' + '.' * 19 + 'gg' + '#' * 13 + '#',
        '#' + 'g' * 12 + 'ww' + 'g' * 5 + '#' * 15 + '#',
        '#' * w, '#' * w, '#' * w, '#' * w,
    ]
    level('normal-06', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 8.5, 5.53),
        thing('PressButton', 'FirstNear', 4.5, 5, **opens('FirstGate')),
        *gate('FirstGate', 11, 5, ORANGE),
        diamond('OverTheWater', 14, 7.2),
        thing('PressButton3', 'SecondNear', 16.5, 5, **opens('SecondGate')),
        thing('PressButton', 'FirstFar', 18.5, 5, **opens('FirstGate')),
        *gate('SecondGate', 25.5, 8, PURPLE),
        place('Door', 28.5, 9),
        thing('PressButton3', 'SecondFar', 30.5, 8, **opens('SecondGate')),
        diamond('InTheFire', 33, 8.6),
    ])


# -------------------------------------------------------------------------- normal 7: box relay
# A water pool four units wide, too wide for the fire character to jump, and the only box lies on
# its far side. The characters start on a ledge and walk down a ramp to the low floor, where the
# pool lies. The ice character wades across, hops over the box and pushes it back into the pool,
# where it floats on the bottom as a stepping stone: the fire character jumps onto it and on to
# the far side. Pushed too far, the box sits against the near rim, too far from the far one;
# anywhere in the middle two units will do. The fire character pushing the box into the pool
# itself would have to follow it into the water. Past the pool a long ramp climbs to the high
# floor, where the ice character jumps a fire pool the fire character walks through, and the door
# stands at the far end. The ledge ends three units before the pool, too far to jump it from up
# there.
def normal_07():
    rows = [
        '#' * 36,
        '#' + '.' * 34 + '#',
        '#' + '.' * 34 + '#',
        '#' + '.' * 34 + '#',
        '#' + '.' * 34 + '#',
        '#' + 'g' * 6 + '\\' + '.' * 16 + '/' + 'g' * 2 + 'ff' + 'g' * 6 + '#',
        '#' * 8 + '\\' + '.' * 14 + '/' + '#' * 12,
        '#' * 9 + '\\' + '.' * 12 + '/' + '#' * 13,
        '#' * 10 + 'gg' + 'wwww' + 'g' * 6 + '#' * 14,
        '#' * 36, '#' * 36, '#' * 36,
    ]
    level('normal-07', rows, [
        place('Fire', 2.5, 7.53), place('Ice', 5, 7.53),
        diamond('OverThePool', 15.2, 6.4),
        thing('Box', 'Box', 18.5, 4.46),
        diamond('OverTheFire', 28, 9.2),
        place('Door', 32, 8),
    ])


# -------------------------------------------------------------------------- normal 8: timed relay
# Two timed gates face each other across the door's hall, and each character's way in is opened by
# a timed button on the other's side, far from the gate: the fire character's button opens the ice
# character's gate and the other way round. Both must stand on their buttons until both gates are
# up; then one runs through the gate the other still holds, and once it is through, the other
# runs on its gate's meter, which started when the first left its button: seven seconds (and the
# gate's slide back down) cover both runs and the swap, so the first runner stops just past its
# gate and the player swaps at once. Each run hops a block, through a diamond. The fire
# character's side is a high floor over the hall, its gate at the floor's edge: it runs through
# and drops into the hall, and each holds the other's gate from its own floor.
def normal_08():
    rows = [
        '#' * 40,
        '#' + '.' * 12 + '###' + '.' * 8 + '###' + '.' * 4 + '#' * 8 + '#',
        '#' + '.' * 15 + '##' + '.' * 4 + '##' + '.' * 15 + '#',
        '#' + '.' * 5 + 'g' + '.' * 32 + '#',
        '#' + 'g' * 5 + '#' + 'g' * 5 + '.' * 27 + '#',
        '#' + '#' * 11 + '.' * 27 + '#',
        '#' + '#' * 11 + '.' * 21 + 'g' + '.' * 5 + '#',
        '#' + '#' * 11 + 'g' * 21 + '#' + 'g' * 5 + '#',
        '#' * 40, '#' * 40, '#' * 40, '#' * 40,
    ]
    level('normal-08', rows, [
        place('Fire', 9.5, 8.53), place('Ice', 30.5, 5.53),
        thing('TimedButton', 'IceTimer', 3.5, 8, timeOpen=7.0, **opens('IceGate')),
        diamond('OverFireBlock', 6.5, 10.0),
        *gate('FireGate', 11, 8, GREEN),
        place('Door', 20, 6),
        *gate('IceGate', 29, 5, GREEN),
        diamond('OverIceBlock', 33.5, 7.0),
        thing('TimedButton', 'FireTimer', 36.5, 5, timeOpen=7.0, **opens('FireGate')),
    ])


# -------------------------------------------------------------------------- normal 9: snow lane
# Two floors: a snow thrower at the far end of a low tunnel floored with fire throws along it; the
# tunnel is too low to jump a snowball and too long to run between two, and the diamond lies at
# its far end. The tunnel's roof is the high floor, and a box waits in a notch in it, on a shutter.
# The ice character, who cannot enter the fire, wades through a water pool the fire character
# cannot cross, rides the updraft beyond it up to the high floor and stands on the shutter's
# button there: the box drops into the middle of the tunnel below, and the fire character pushes
# it ahead as a shield to the far end, where it stops against the rim and catches every snowball
# while the fire character takes the diamond and walks back. The ice character comes down through
# a gap over the door (through a diamond). Snowballs that meet nothing end at a stopper in the
# tunnel's mouth.
def normal_09():
    rows = [
        '#' + '.' * 28 + '#',
        '#' + '.' * 28 + '#',
        '#' + '.' * 28 + '#',
        '#' + '.' * 28 + '#',
        '#' + 'g' * 5 + '.' + 'g' * 8 + '..' + 'g' * 8 + '.' * 4 + '#',
        '#' + '.' * 28 + '#',
        '#' + '.' * 28 + '#',
        '#' + 'g' + 'f' * 10 + 'g' * 8 + 'wwww' + 'g' * 5 + '#',
        '#' * 30, '#' * 30, '#' * 30, '#' * 30,
    ]
    level('normal-09', rows, [
        place('Fire', 13.5, 5.53), place('Ice', 19, 5.53),
        thing('SnowThrower', 'Thrower', 1.0, 5.6),
        diamond('AtTheFarEnd', 3.5, 6.4),
        thing('Box', 'Box', 6.5, 7.46),
        thing('Gate', 'Shutter', 6.5, 6.875, size=(1, 0.25), **{'Sprite.color': PURPLE}),
        thing('Point', 'ShutterShut', 6.5, 6.875), thing('Point', 'ShutterOpen', 7.6, 6.875),
        thing('Stopper', 'LaneEnd', 12.5, 5.75, size=(0.4, 1.2)),
        place('Door', 16, 6),
        diamond('InTheWater', 22, 5.6),
        thing('LiftZone', 'Updraft', 26, 7.5, size=(1.2, 5.0)),
        diamond('InTheGap', 16, 7.6),
        thing('PressButton3', 'ShutterButton', 20.5, 8, Rope=Ref('Shutter'), pos1=Ref('ShutterShut'), pos2=Ref('ShutterOpen')),
    ])


# -------------------------------------------------------------------------- normal 10: updraft relay
# The door stands on a shelf three units up, reached only by a lift zone in a shaft between the
# shelf's wall and a gate. The gate's first button lies past a water pool, where only the ice
# character goes; its second lies up on the shelf. The ice character holds the first while the
# fire character walks into the lift and rides up (through a diamond), steps onto the shelf and
# holds the second (a block right past it stops the fire character there), so the ice character
# may cross back and ride up too. Alone, the ice character cannot reach the gate from its button
# before the gate slides shut.
def normal_10():
    rows = [
        '#' * 31,
        '#####' + '.' * 25 + '#',
        '#####' + '.' * 25 + '#',
        '#####' + '.' * 5 + '##' + '.' * 9 + 'g' + '.' * 8 + '#',
        '#####' + '.' * 13 + 'g' * 3 + '#' + 'g' * 8 + '#',
        '#####' + '.' * 13 + '#' * 12 + '#',
        '#####' + '.' * 13 + '#' * 12 + '#',
        '#####' + 'g' + 'wwww' + 'g' * 8 + '#' * 13,
        '#' * 31, '#' * 31, '#' * 31, '#' * 31,
    ]
    level('normal-10', rows, [
        place('Ice', 11, 5.53), place('Fire', 13.5, 5.53),
        thing('PressButton', 'PastTheWater', 5.5, 5, **opens('Gate')),
        diamond('InTheWater', 8, 5.6),
        *gate('Gate', 16.25, 5, ORANGE),
        thing('LiftZone', 'Lift', 17.25, 7.5, size=(1.2, 5.0)),
        diamond('InTheLift', 17.25, 7.5),
        thing('PressButton', 'OnTheShelf', 20.5, 8, **opens('Gate')),
        diamond('OverTheBlock', 21.5, 9.7),
        place('Door', 26.5, 9),
    ])


LEVELS = [normal_06, normal_07, normal_08, normal_09, normal_10]
