# SPDX-License-Identifier: MIT
"""Normal levels 16 to 20, the last and hardest: two towers climbed in turn, crate bridges used in
the right order, a beam maze, every mechanism in one long level and the finale."""
from level_maps import Ref, place, thing
from levels.common import HEIGHT, diamond, level


class Ground:
    """A level's tiles drawn by columns: ground rises from the bottom to a column's top, grass on
    the top cell; pools and floating blocks are cut in afterwards."""

    def __init__(self, width):
        self.cells = [['.'] * width for _ in range(HEIGHT)]
        self.column(0, 0, HEIGHT)
        self.column(width - 1, width - 1, HEIGHT)

    def _set(self, x, y_top, c):
        self.cells[HEIGHT - y_top][x] = c

    def column(self, x0, x1, top, bottom=0):
        """Ground in columns x0..x1 from `bottom` up to `top` (world y), grass on the top cell."""
        for x in range(x0, x1 + 1):
            for y in range(bottom + 1, top + 1):
                self._set(x, y, 'g' if y == top and top < HEIGHT else '#')

    def dig(self, x0, x1, top, depth):
        """Clears `depth` cells of columns x0..x1 below `top`, leaving grass on the new top."""
        for x in range(x0, x1 + 1):
            for y in range(top - depth + 1, top + 1):
                self._set(x, y, '.')
        self.column(x0, x1, top - depth)

    def pool(self, x0, x1, top, kind):
        """A pool of `kind` ('w', 'f', 'b') whose cells' tops are at `top` (ground under and beside)."""
        for x in range(x0, x1 + 1):
            self._set(x, top, kind)

    def ramp(self, x, y_top, c):
        """A ramp cell ('/', '\\\\', 'r', 'R', 'l', 'L': tools/level_maps.py) at column x whose top
        is at `y_top`; draw ground under it."""
        self._set(x, y_top, c)

    def rows(self):
        return [''.join(r) for r in self.cells]


def gate(name, x, y_floor, height=3.0, rise=3.0, color='#ffff8a3c'):
    """A gate standing on the floor at x, its shut and open points (it rises by `rise`)."""
    mid = y_floor + height / 2
    return [thing('Gate', name, x, mid, size=(0.5, height), **{'Sprite.color': color}),
            thing('Point', name + 'Shut', x, mid), thing('Point', name + 'Open', x, mid + rise)]


def opens(name):
    """The properties that tie a button or a lever to the gate `name` drawn by gate()."""
    return {'Rope': Ref(name), 'pos1': Ref(name + 'Shut'), 'pos2': Ref(name + 'Open')}


# -------------------------------------------------------------------------- normal 16: split towers
# Two towers, the fire character's on the left, the ice character's on the right, the door on
# the pillar between their tops. Every gate on a tower is opened from the other tower: the ice
# character stands on the button behind its start, which holds the fire character's first gate;
# the fire character climbs to its middle ledge and stands on the button there, which holds the
# ice character's gate; the ice character climbs to its own middle ledge and stands on the third
# button (a group of its own), which holds the fire character's last gate. The fire character
# climbs to the top, then the ice character; the gates are three high, too high to jump.
def normal_16():
    g = Ground(40)
    g.column(1, 9, 5)                      # the fire character's floor
    g.column(10, 11, 6)                    # a step
    g.column(12, 16, 7)                    # its middle ledge
    g.column(17, 17, 8)                    # a step
    g.column(18, 22, 9)                    # the pillar between the towers, the door on it
    g.column(23, 23, 8)
    g.column(24, 28, 7)                    # the ice character's middle ledge
    g.column(29, 30, 6)
    g.column(31, 38, 5)                    # the ice character's floor
    level('normal-16', g.rows(), [
        place('Fire', 2.5, 5.53), place('Ice', 35, 5.53),
        thing('PressButton', 'IceHoldsFireGate', 37.5, 5, **opens('FireLow')),
        *gate('FireLow', 6.25, 5),
        thing('PressButton3', 'FireHoldsIceGate', 13.5, 7, **opens('IceLow')),
        *gate('IceLow', 33.75, 5, color='#ffb67cff'),
        thing('TimedButton', 'IceHoldsFireTop', 25.5, 7, timeOpen=4.0, **opens('FireTop')),
        *gate('FireTop', 16.25, 7, color='#ff5cd68a'),
        diamond('FireDiamond', 14.8, 8.4), diamond('IceDiamond', 27.5, 8.4),
        place('Door', 20.5, 10),
    ])


def crates(kind, x0, x1, y):
    """A row of one-unit vanishing crates (`FireBox` or `IceBox`) over columns x0..x1, centres at y."""
    return [thing(kind, '%s_%d_%d' % (kind, x, int(y * 2)), x + 0.5, y, size=(1, 1)) for x in range(x0, x1 + 1)]


# -------------------------------------------------------------------------- normal 17: crate bridge
# Two goo pits five wide, too wide to jump, each bridged by a row of vanishing crates, and the
# order of crossing is the puzzle. A crate vanishes half a second after its own character touches
# it, so that character may cross only running, and the bridge is gone behind it. The first
# bridge is ice crates: the fire character must cross it first (and may stop on it to jump for
# the diamond); the ice character, sent first, leaves the fire character no way over. The
# second bridge is fire crates, the other way round. Between the pits the fire character waits
# in a niche one unit deep, and the ice character walks over it. The ice character walks up a ramp
# from its start to the first pit: a run up it and onto the crates needs no hop that could fall
# short.
def normal_17():
    g = Ground(44)
    g.column(1, 6, 5)                      # the ice character's start
    g.column(7, 7, 5)                      # a ramp up to the first pit
    g.ramp(7, 6, '/')
    g.column(8, 8, 6)
    g.ramp(8, 7, '/')
    g.column(9, 13, 7)                     # the fire character's start, at the first pit
    g.column(14, 18, 5)                    # the first pit's floor under the goo
    g.pool(14, 18, 6, 'b')
    g.column(19, 19, 7)
    g.column(20, 20, 6)                    # the niche where the fire character waits
    g.column(21, 26, 7)
    g.column(27, 31, 5)                    # the second pit
    g.pool(27, 31, 6, 'b')
    g.column(32, 42, 7)                    # the door's side
    level('normal-17', g.rows(), [
        place('Ice', 2.5, 5.53), place('Fire', 11, 7.53),
        *crates('IceBox', 14, 18, 6.5), *crates('FireBox', 27, 31, 6.5),
        # Sent the wrong way round, the one left behind has no bridge: the level says so at once.
        thing('DeadEnd', 'FireLeftBehind', 7, 9, size=(14, 8), who='Fire', way='IceBox'),
        thing('DeadEnd', 'IceLeftBehind', 13.5, 9, size=(27, 8), who='Ice', way='FireBox'),
        diamond('OverFirstPit', 16.5, 9.2), diamond('OverSecondPit', 29.5, 9.2),
        place('Door', 38, 8),
    ])


def beam(name, x, y, rotation):
    """A beam and its emitter's housing at (x, y), shooting along the Tiled rotation (90 is down)."""
    return [thing('LaserEmitter', name + 'Housing', x, y, rotation=rotation), thing('Laser', name, x, y, rotation=rotation)]


# -------------------------------------------------------------------------- normal 18: beam maze
# Three beams kill both characters. The first hangs from the ceiling over a step; a button behind
# the fire character's start and another further on, of one group, slide a shutter under its
# emitter, and the beam stops on the shutter. The other two, a slanting one from the ceiling and a
# level one along the floor before the door, go out together when the lever is tipped over from
# its right. The lever stands at the bottom of a pit beside the way, against the pit's wall, so
# the one who comes after never knocks it back. One watches while the other runs: the fire
# character holds the first button; the ice character passes the first beam, jumps onto the
# pit's step, drops in, walks into the lever and tips it, climbs out and drops onto the second
# button below the rim, under the slanting beam's way; the fire character runs through, over the
# pit and the ice character's head, hops the wall into the door's room and goes in; the ice
# character follows. Past the pit the way is short (the beam's landing, a wall and a room four wide):
# the fire character's run after the ice character's is the level's longest walk, so it ends soon.
def normal_18():
    g = Ground(32)
    g.column(1, 7, 5)                      # the start
    g.column(8, 12, 6)                     # the step under the first beam
    g.column(13, 14, 7)                    # the pit's near rim
    g.column(15, 17, 5)                    # the pit, the lever at the bottom
    g.column(18, 18, 6)                    # the pit's step
    g.column(19, 20, 7)                    # the far rim
    g.column(21, 25, 5)                    # where the slanting beam comes down
    g.column(26, 26, 6)                    # the wall the level beam stops on
    g.column(27, 30, 5)                    # the door's room
    g.column(8, 27, HEIGHT, bottom=10)     # the ceiling holding the emitters
    shutter = {'Rope': Ref('Shutter'), 'pos1': Ref('ShutterAside'), 'pos2': Ref('ShutterUnder')}
    level('normal-18', g.rows(), [
        place('Fire', 4.5, 5.53, colaze=True), place('Ice', 6.5, 5.53, coLaze=True),
        thing('PressButton', 'FireWatches', 2.5, 5, **shutter),
        *beam('StepBeam', 10.5, 9.75, 90),
        thing('Gate', 'Shutter', 12, 9.0, size=(1.2, 0.3), **{'Sprite.color': '#ffff8a3c'}),
        thing('Point', 'ShutterAside', 12, 9.0), thing('Point', 'ShutterUnder', 10.5, 9.0),
        thing('Lever', 'Lever', 15.75, 5.3, tia=Ref('SlantBeam'), tia2=Ref('FloorBeam')),
        *beam('SlantBeam', 20.5, 9.75, 45),
        thing('PressButton', 'IceWatches', 21.6, 5, **shutter),
        *beam('FloorBeam', 30.75, 5.5, 180),
        diamond('OverThePit', 16, 9.1), diamond('UnderSlant', 25.5, 6.2), diamond('DoorRoom', 28.2, 5.8),
        place('Door', 29.6, 6),
    ])


# -------------------------------------------------------------------------- normal 20: finale
# The last level: a timed button, a lift and two beams together. The door stands on a high ledge
# reached only by a lift zone at its foot; two beams from a block hanging over the lift's far side
# sweep the top of the lift and the ledge as far as the lever at its end, and kill both
# characters. A timed button lowers a shutter in front of their emitters; the lever switches them
# off for good; a gate before the lift opens while either button of one group is pressed, one on
# the floor behind the ice character's start, one on the ledge by the lever. The ice character
# holds the gate; the fire character stands on the timed button until the shutter is down and
# runs: through the gate, up the lift, along the ledge over a water pool and past the door (shut:
# the last diamond lies in the pool) into the lever before the shutter rises. It steps back onto
# the ledge's button and holds the gate; the ice character rides up safely, wades through the
# pool for the diamond and goes in; the fire character turns and follows.
def normal_20():
    g = Ground(40)
    g.column(0, 4, HEIGHT)                 # the far wall
    g.column(5, 19, 8)                     # the high ledge with the door
    g.pool(14, 15, 8, 'w')
    g.column(20, 38, 5)                    # the floor, the lift at its left end
    g.column(23, 24, HEIGHT - 1, bottom=8)  # the block holding the emitters, over the floor
    group = opens('LiftGate')
    level('normal-20', g.rows(), [
        place('Fire', 31, 5.53, colaze=True), place('Ice', 35, 5.53, coLaze=True),
        thing('PressButton', 'IceHolds', 33, 5, **group),
        thing('TimedButton', 'Timer', 28, 5, timeOpen=12.0, Rope=Ref('Shutter'), pos1=Ref('ShutterUp'), pos2=Ref('ShutterDown')),
        *gate('LiftGate', 25.75, 5),  # orange, as both its buttons
        thing('LiftZone', 'Lift', 20.8, 7.4, size=(1.2, 4.8)),
        *beam('LowBeam', 22.75, 8.6, 180), *beam('HighBeam', 22.75, 9.2, 180),
        thing('Gate', 'Shutter', 22.1, 10.35, size=(0.5, 1.5), **{'Sprite.color': '#ff5cd68a'}),
        thing('Point', 'ShutterUp', 22.1, 10.35), thing('Point', 'ShutterDown', 22.1, 8.75),
        thing('Lever', 'Lever', 6, 8.3, tia=Ref('LowBeam'), tia2=Ref('HighBeam')),
        thing('PressButton', 'FireHolds', 8, 8, **group),
        diamond('InTheLift', 20.8, 7.2), diamond('InThePool', 15, 8.3),
        place('Door', 10.5, 9),
    ])


# -------------------------------------------------------------------------- normal 19: everything once
# A review of every kind of mechanism, one after the other, in rooms parted by gates and walls that
# both characters pass before the next room: a box pushed onto a button holds the first gate; a
# water pool and a fire pool (the diamond low in the fire pool, for the fire character only); a
# wall of ice crates that the ice character melts for the fire character; a goo pit bridged by fire
# crates (the ice character crosses first: they vanish behind the running fire character); a goo
# pit crossed by jumping onto and off a ferry; a bubble vent the fire character crosses between
# bubbles; a snow thrower's lane over snow and ice (the fire character crosses between throws); a
# timed button before its gate; a beam along the bottom of a trench, jumped; a lever that
# slides the last gate when pushed over from the left; and a lift zone up to the door's ledge.
# The level climbs to the door: a gentle ramp past the trench up to the last room, then the lift.
def normal_19():
    g = Ground(61)
    g.column(1, 59, 5)                     # the floor
    g.column(9, 9, 6)                      # the block that stops the box on the button
    g.pool(12, 13, 5, 'w')
    g.pool(15, 16, 5, 'f')
    g.pool(20, 22, 5, 'b')                 # under the fire crates
    g.pool(25, 28, 5, 'b')                 # under the ferry
    g.dig(45, 46, 5, 1)                    # the trench with the beam along its bottom
    g.column(47, 48, 5)                    # past the trench a gentle ramp climbs to the last room
    for x in (47, 48):
        g._set(x, 5, '#')
    g.ramp(47, 6, 'r')
    g.ramp(48, 6, 'R')
    g.column(49, 54, 6)
    g.column(55, 59, 8)                    # the door's ledge, up the lift
    level('normal-19', g.rows(), [
        place('Fire', 1.6, 5.53, colaze=True), place('Ice', 3, 5.53, coLaze=True),
        thing('Box', 'Box', 4.6, 5.46),
        thing('PressButton', 'BoxButton', 8.5, 5, **opens('FirstGate')),
        *gate('FirstGate', 10.75, 5),
        diamond('InTheFire', 16, 5.2),
        thing('IceBox', 'IceWall', 18.5, 6.5, size=(1, 3)),
        *crates('FireBox', 20, 22, 5.5),
        thing('DeadEnd', 'IceLeftBehind', 10, 9, size=(20, 8), who='Ice', way='FireBox'),  # the crates gone before it crossed
        thing('Platform', 'Ferry', 27, 5.3, size=(3, 0.3), pos1=Ref('FerryLeft'), pos2=Ref('FerryRight'), speed=0.5),
        thing('Point', 'FerryLeft', 26.7, 5.3), thing('Point', 'FerryRight', 27.3, 5.3),
        thing('BubbleEmitter', 'Vent', 33, 5.25, timeLienTuc=2.0),
        thing('Stopper', 'VentCap', 33, 10.3, size=(1.6, 0.4)),
        thing('SnowThrower', 'Thrower', 34.8, 5.4, index=4.0),
        thing('SnowPatch', 'Snow', 36.5, 5.06, size=(2, 0.12)),
        thing('IcePatch', 'Ice', 38.5, 5.06, size=(1, 0.12)),
        thing('Stopper', 'LaneEnd', 40, 5.6, size=(0.4, 1.2)),
        thing('TimedButton', 'Timer', 40.9, 5, timeOpen=4.0, **opens('TimedGate')),
        *gate('TimedGate', 42.5, 5, color='#ff5cd68a'),
        *beam('TrenchBeam', 45.1, 4.5, 0),
        thing('Lever', 'Lever', 50.5, 6.3, rotation=-30, Rope=Ref('LastGate'), pos1=Ref('LastGateOpen'), pos2=Ref('LastGateShut')),
        *gate('LastGate', 52.25, 6, color='#ffb67cff'),
        thing('LiftZone', 'Lift', 54.1, 7.9, size=(1.2, 3.8)),
        diamond('OnTheLedge', 56.5, 8.8),
        place('Door', 58, 9),
    ])

LEVELS = [normal_16, normal_17, normal_18, normal_19, normal_20]
