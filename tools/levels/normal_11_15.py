"""Normal levels 11 to 15: two beams switched in turn, a ferry that runs while a button is held, a
frozen path under a lift, a timed gate behind a bubble vent, and a box that tips a lever."""
from level_maps import Ref, place, thing
from levels.common import diamond, level


def beam(name, x, top):
    """A beam hanging from the ceiling at x, shooting down from just under the ceiling's edge."""
    return [thing('LaserEmitter', name + 'Emitter', x, top - 0.25, rotation=90),
            thing('Laser', name, x, top - 0.25, rotation=90)]


# -------------------------------------------------------------------------- normal 11: lever and beam
# Two beams, each on one character's way, and each character's lever switches off the other's
# beam. The ice character starts in front of its beam with its lever behind it; the fire character
# starts at the far end behind its beam, with its lever past the beam. The order is forced: the
# ice character tips its lever first (it clears the fire character's beam, not its own), then the
# fire character walks through where its beam was and pushes its lever over towards the door,
# which clears the ice character's beam. Both levers fall away from their character's way on, and
# both characters meet at the door on its block between the beams.
def normal_11():
    air = '#' + '.' * 38 + '#'
    rows = [
        '#' * 40,
        air, air, air, air, air,
        '#' + '.' * 16 + 'gggggg' + '..gg' + '.' * 12 + '#',
        '#' + 'g' * 7 + '.' + 'g' * 8 + '######' + 'gg##' + 'g' * 12 + '#',
        '#' * 8 + 'g' + '#' * 31,
        '#' * 40, '#' * 40, '#' * 40,
    ]
    level('normal-11', rows, [
        place('Ice', 4.8, 5.53, coLaze=True), place('Fire', 36.5, 5.53, colaze=True),
        thing('Lever', 'IceLever', 2.5, 5.3, tia=Ref('FireBeam'), tia2=Ref('FireBeam')),
        *beam('IceBeam', 13, 11),
        diamond('PastIceBeam', 15, 5.8),
        place('Door', 19.5, 7),
        thing('Lever', 'FireLever', 31, 5.3, tia=Ref('IceBeam'), tia2=Ref('IceBeam')),
        diamond('PastFireBeam', 32.6, 5.8),
        *beam('FireBeam', 34, 11),
    ])


# -------------------------------------------------------------------------- normal 12: ferry and button
# A ferry over a goo pit, moved by two buttons of one group: it runs across while either button is
# held and back when both are left. The order counts: the fire character boards the ferry first,
# then the ice character steps onto the button behind its start and ferries it over (a button
# pressed first sends the ferry away empty). Across, the fire character steps off and the ice
# character leaves its button, so the ferry comes back for it; the ice character boards and the
# fire character holds the far button, which ferries the ice character over. The door waits on a
# block past the far button, a diamond over the ferry's way and one on the door's block.
def normal_12():
    air = '#' + '.' * 38 + '#'
    rows = [
        '#' * 40,
        air, air, air, air,
        '#' + '.' * 30 + 'gggg' + '.' * 4 + '#',
        '#' + 'g' * 13 + '.' * 8 + 'g' * 9 + '####' + 'g' * 4 + '#',
        '#' * 14 + 'b' * 8 + '#' * 18,
        '#' * 40, '#' * 40, '#' * 40, '#' * 40,
    ]
    ferry = {'Rope': Ref('Ferry'), 'pos1': Ref('FerryNear'), 'pos2': Ref('FerryFar')}
    level('normal-12', rows, [
        place('Ice', 7, 6.53), place('Fire', 11, 6.53),
        thing('PressButton', 'NearButton', 3, 6, **ferry),
        thing('Platform', 'Ferry', 15, 5.85),
        thing('Point', 'FerryNear', 15, 5.85), thing('Point', 'FerryFar', 20.9, 5.85),
        diamond('OverTheGoo', 18, 7.0),
        thing('PressButton', 'FarButton', 25.5, 6, **ferry),
        place('Door', 33, 8),
        diamond('ByTheDoor', 31.6, 7.6),
    ])


LEVELS = [normal_11, normal_12]
