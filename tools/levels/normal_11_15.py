# SPDX-License-Identifier: MIT
"""Normal levels 11 to 15: two beams switched in turn, a ferry that runs while a button is held, a
frozen path under a lift, a timed gate behind a bubble vent, and a box that tips a lever."""
from level_maps import Ref, place, thing
from levels.common import diamond, level


def beam(name, x, top):
    """A beam hanging from the ceiling at x, shooting down from just under the ceiling's edge."""
    return [thing('LaserEmitter', name + 'Emitter', x, top - 0.25, rotation=90),
            thing('Laser', name, x, top - 0.25, rotation=90)]


# -------------------------------------------------------------------------- normal 11: lever and beam
# Two beams, and each character's lever switches off the other's. The ice character starts on the
# floor with its lever behind it; the fire character starts on a shelf above, boxed in between a
# beam on the shelf (before its lever at the shelf's far end) and the beam at the shelf's other
# end, which also crosses the ice character's way to the door and stands so close to the shelf's
# edge that nothing drops off it without crossing the beam. The order is forced: the ice
# character tips its lever first, which clears the fire character's beam; the fire character
# walks to its lever and pushes it over, which clears the other beam; then the fire character
# drops off the shelf and the ice character walks under it to the door. Both levers fall away
# from their character's way on. One screen, 24 wide: a mound the ice character hops before the
# shelf, a shelf eight wide and the door on a step past the beam keep each walk to four seconds.
# The mound stands three units short of the shelf: from nearer, a jump off it reaches the shelf and
# the ice character could push the fire character's lever itself.
def normal_11():
    air = '#' + '.' * 22 + '#'
    rows = [
        '#' * 24,
        '#' + '.' * 2 + '###' + '.' * 17 + '#',
        '#' + '.' * 3 + '#' + '.' * 18 + '#',
        air,
        '#' + '.' * 8 + 'g' * 8 + '.' * 6 + '#',
        air,
        '#' + '.' * 4 + 'g' + '.' * 12 + 'g' * 5 + '#',
        '#' + 'g' * 4 + '#' + 'g' * 12 + '#' * 5 + '#',
        '#' * 24, '#' * 24, '#' * 24, '#' * 24,
    ]
    level('normal-11', rows, [
        place('Ice', 3.8, 5.53, coLaze=True), place('Fire', 15, 8.53, colaze=True),
        thing('Lever', 'IceLever', 2.5, 5.3, tia=Ref('FireBeam'), tia2=Ref('FireBeam')),
        thing('Lever', 'FireLever', 10.5, 8.3, tia=Ref('IceBeam'), tia2=Ref('IceBeam')),
        diamond('ByTheFireLever', 11.9, 8.9),
        *beam('FireBeam', 13.2, 11),
        diamond('UnderTheShelf', 14.5, 5.8),
        *beam('IceBeam', 17.3, 11),
        place('Door', 19.6, 7),
    ])


# -------------------------------------------------------------------------- normal 12: ferry and button
# A ferry over a goo pit, moved by two buttons of one group: it runs across while either button is
# held and back when both are left. The order counts: the fire character boards the ferry first,
# then the ice character steps onto the button behind its start and ferries it over (a button
# pressed first sends the ferry away empty). Across, the fire character steps off and the ice
# character leaves its button, so the ferry comes back for it; the ice character boards and the
# fire character holds the far button, which ferries the ice character over. The door waits on a
# block past the far button, a diamond over the ferry's way and one on the door's block. The pit is
# six wide, the ferry's run three units (three seconds a crossing, not five), and the banks are
# short: the three crossings are the level's waits, so they are kept brief.
def normal_12():
    air = '#' + '.' * 32 + '#'
    rows = [
        '#' * 34,
        air, air, air, air,
        '#' + '.' * 24 + 'gggg' + '.' * 4 + '#',
        '#' + 'g' * 11 + '.' * 6 + 'g' * 7 + '####' + 'g' * 4 + '#',
        '#' * 12 + 'b' * 6 + '#' * 16,
        '#' * 34, '#' * 34, '#' * 34, '#' * 34,
    ]
    ferry = {'Rope': Ref('Ferry'), 'pos1': Ref('FerryNear'), 'pos2': Ref('FerryFar')}
    level('normal-12', rows, [
        place('Ice', 6, 6.53), place('Fire', 9.5, 6.53),
        thing('PressButton', 'NearButton', 3, 6, **ferry),
        thing('Platform', 'Ferry', 13.5, 5.85, size=(3, 0.3)),
        thing('Point', 'FerryNear', 13.5, 5.85), thing('Point', 'FerryFar', 16.5, 5.85),
        diamond('OverTheGoo', 15, 7.0),
        thing('PressButton', 'FarButton', 21, 6, **ferry),
        place('Door', 27, 8),
        diamond('ByTheDoor', 25.6, 7.6),
    ])


# -------------------------------------------------------------------------- normal 13: frozen path
# Ice patches cover the ice character's way up to a step one unit high, a hop anywhere else, but
# on the ice the ice character cannot jump. The last patch before the step is a slab that rises
# to the step's top while the button on a tower at the far wall is held; only a lift reaches the
# tower, and the lift stands in a fire pool six wide that the ice character can neither cross nor
# jump. The order counts: the ice character slides onto the slab first (raised, it is a wall of
# ice), then the fire character wades through its pool, jumps into the lift, lands on the tower
# and holds the button while the slab carries the ice character up. Last the fire character
# drifts back down through the lift and jumps the step itself (the ice does not hold it back).
# The level is one screen: the ice short (the ice character crawls over it at half speed) and the
# door on the step, so the fire character's way back from the tower is some five seconds.
def normal_13():
    rows = [
        '#' * 22,
        '#' + '.' * 20 + '#',
        '#' + '.' * 20 + '#',
        '#' + '.' * 20 + '#',
        '#ggg' + '.' * 17 + '#',
        '####' + '.' * 12 + 'g' * 5 + '#',
        '####ffffff' + 'g' * 6 + '#' * 6,
        '#' * 22,
        '#' * 22, '#' * 22, '#' * 22, '#' * 22,
    ]
    slab = {'Rope': Ref('Slab'), 'pos1': Ref('SlabDown'), 'pos2': Ref('SlabUp')}
    level('normal-13', rows, [
        place('Fire', 10.9, 6.53), place('Ice', 12.4, 6.53),
        thing('PressButton', 'TowerButton', 1.7, 8, **slab),
        diamond('OverTheTower', 3.2, 9.2),
        thing('LiftZone', 'Lift', 4.8, 8.6, size=(1.4, 3.2)),
        thing('IcePatch', 'IceA', 13.4, 6.06, size=(1.2, 0.12)),
        thing('IcePatch', 'Slab', 15, 6.06, size=(2, 0.12)),
        thing('Point', 'SlabDown', 15, 6.06), thing('Point', 'SlabUp', 15, 7.06),
        thing('Point', 'StepEdge', 16, 7),
        diamond('OnTheStep', 16.6, 7.7),
        place('Door', 17.6, 8),
    ])


# -------------------------------------------------------------------------- normal 14: bubble clock
# A timed gate with a bubble vent before it: the vent blows a bubble every 0.6 seconds, a column
# so dense that the fire character cannot pass it, walking or jumping. The ice character, whom
# bubbles cannot hurt, stands in the vent first (bubbles burst on it as they leave the mouth,
# and it takes the diamond over the vent); the fire character waits on the timed button until the
# gate is up and the column over the ice has risen away, then runs, jumps over the ice character
# and passes the gate before it closes. Last the ice character walks back to the button and makes
# the same run alone; the gate stays up six seconds after the button is left, time for the run
# of nine and a half units with a jump, and a little to spare (two seconds, as when the run was
# fourteen units and the gate stayed up eight). The room is one screen, 24 wide: the door's block
# stands just past the gate, so no run on the floor lasts five seconds.
def normal_14():
    rows = [
        '#' * 24,
        '#' * 3 + '.' * 3 + '###' + '.' * 9 + '###' + '.' * 2 + '#',
        '#' + '.' * 5 + '##' + '.' * 15 + '#',
        '#' + '.' * 22 + '#',
        '#' + '.' * 22 + '#',
        '#' + '.' * 15 + 'g' * 7 + '#',
        '#' + 'g' * 15 + '#' * 8,
        '#' * 24, '#' * 24, '#' * 24, '#' * 24, '#' * 24,
    ]
    gate = {'Rope': Ref('Gate'), 'pos1': Ref('GateShut'), 'pos2': Ref('GateOpen')}
    level('normal-14', rows, [
        place('Fire', 2.5, 6.53), place('Ice', 7.5, 6.53),
        thing('TimedButton', 'Timer', 5, 6, timeOpen=6.0, **gate),
        thing('BubbleEmitter', 'Vent', 10.5, 6.25, lienTuc=True, index=0, timeXuathien=0.6, **{'pos[0]': Ref('VentMouth')}),
        thing('Point', 'VentMouth', 10.5, 6.75),
        thing('Stopper', 'VentTop', 10.5, 9.8, size=(2, 0.4)),
        diamond('OverTheVent', 10.5, 7.1),
        thing('Gate', 'Gate', 14.5, 7.3, size=(0.5, 2.6), **{'Sprite.color': '#ff5cd68a'}),
        thing('Point', 'GateShut', 14.5, 7.3), thing('Point', 'GateOpen', 14.5, 9.7),
        diamond('ByTheDoor', 17.2, 7.7),
        place('Door', 19, 8),
    ])


# -------------------------------------------------------------------------- normal 15: box on a lever
# Two floors. The lever that opens the fire character's gate stands on the low floor, in a nook
# behind bars hanging from its roof, their foot a little lower than a character and a little
# higher than a box. The fire character starts up on the high floor, behind its gate. The ice
# character pushes the box under the bars until its head meets them: the box shoves the lever
# over and the gate up on the high floor rises. Swapped, the fire character hops a water pool
# (through a diamond), walks through its open gate and leaps off the high floor's end (through a
# diamond) to the orange crate that walls in the ice character and the door; the crate vanishes at its touch.
def normal_15():
    air = '#' + '.' * 28 + '#'
    rows = [
        '#' * 30,
        '#' + '####' + '.' * 24 + '#',
        air, air,
        '#' + '.' * 15 + 'g' * 7 + 'ww' + 'g' * 4 + '#',
        '#' + '.' * 15 + '#' * 14,
        '#' + '.' * 15 + '#' * 14,
        '#' + 'g' * 15 + '#' * 14,
        '#' * 30, '#' * 30, '#' * 30, '#' * 30,
    ]
    level('normal-15', rows, [
        place('Ice', 10.5, 5.53), place('Fire', 27, 8.53),
        thing('Lever', 'NookLever', 3.38, 5.3, Rope=Ref('FireGate'), pos1=Ref('FireGateShut'), pos2=Ref('FireGateOpen')),
        thing('Gate', 'Bars', 4.05, 7.975, size=(0.1, 4.05), **{'Sprite.color': '#ff9aa6b8'}),
        thing('Box', 'Box', 6.5, 5.46),
        diamond('OverTheBox', 6.5, 7.0),
        place('Door', 8.5, 6),
        thing('FireBox', 'IceCrate', 12.5, 6.5, size=(1, 3)),
        thing('Gate', 'FireGate', 20, 9.5, size=(0.5, 3), **{'Sprite.color': '#ff5cc2a0'}),
        thing('Point', 'FireGateShut', 20, 9.5), thing('Point', 'FireGateOpen', 20, 12.5),
        diamond('OverTheWater', 24, 10.0),
        diamond('OverTheDrop', 14.5, 7.4),
        # Pushed the wrong way, the box meets the crate and no one gets behind it again: it goes home.
        thing('BoxReturn', 'BoxHome', 11.5, 5.5, size=(1, 1), box=Ref('Box')),
    ])


LEVELS = [normal_11, normal_12, normal_13, normal_14, normal_15]
