#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the mechanism fixture levels (assets/levels/fixture-*.tmj) from the drawings below, with
the map writer of level_maps.py."""
from level_maps import Ref, camera, place, thing, write_map

ROOM_TOP = ['#' * 32] + ['#' + '.' * 30 + '#'] * 10


def room(floor):
    """A closed room 32 wide and 15 high whose floor row (world y 3 to 4) is `floor`."""
    assert len(floor) == 30
    return ROOM_TOP + ['#' + floor + '#'] + ['#' * 32] * 3


# -------------------------------------------------------------------------- buttons and gates
# A box pushed onto the orange button holds the first gate open for both; the green timed button
# keeps the second gate open for three seconds after it is left, long enough to run through; the
# purple pair opens the gate in front of the diamond while either is pressed.
def buttons():
    rows = room('g' * 30)
    objects = [
        place('Fire', 2.5, 4.53), place('Ice', 3.7, 4.53),
        thing('Box', 'Box', 6.5, 4.46),
        thing('PressButton', 'Button', 9.5, 4, Rope=Ref('GateA'), pos1=Ref('GateAUp'), pos2=Ref('GateAOpen')),
        thing('Gate', 'GateA', 12.5, 5.25, size=(0.5, 2.5), **{'Sprite.color': '#ffff8a3c'}),
        thing('Point', 'GateAUp', 12.5, 5.25), thing('Point', 'GateAOpen', 12.5, 7.6),
        thing('TimedButton', 'Timer', 14.5, 4, Rope=Ref('GateB'), pos1=Ref('GateBDown'), pos2=Ref('GateBOpen')),
        thing('Gate', 'GateB', 18.5, 5.25, size=(0.5, 2.5), **{'Sprite.color': '#ff5cd68a'}),
        thing('Point', 'GateBDown', 18.5, 5.25), thing('Point', 'GateBOpen', 18.5, 7.6),
        thing('PressButton3', 'PairLeft', 20.5, 4, Rope=Ref('GateC'), pos1=Ref('GateCDown'), pos2=Ref('GateCOpen')),
        thing('PressButton3', 'PairRight', 27.5, 4, Rope=Ref('GateC'), pos1=Ref('GateCDown'), pos2=Ref('GateCOpen')),
        thing('Gate', 'GateC', 24, 5.25, size=(0.5, 2.5), **{'Sprite.color': '#ffb67cff'}),
        thing('Point', 'GateCDown', 24, 5.25), thing('Point', 'GateCOpen', 24, 7.6),
        thing('KimCuong', 'Diamond', 25.5, 4.5),
        place('Door', 29, 5),
        camera(32, 15),
    ]
    write_map('fixture-buttons', rows, objects)


# -------------------------------------------------------------------------- levers and beams
# Beams kill in this level. Two beams hang from the ceiling across the way; the lever behind the
# characters switches them off once it is tipped over from its right. The second lever starts
# tipped the other way: pushed over from the left it slides the gate before the diamond open.
def levers():
    rows = room('g' * 30)
    objects = [
        place('Fire', 9.6, 4.53, colaze=True), place('Ice', 8.4, 4.53, coLaze=True),
        thing('Lever', 'BeamLever', 5.5, 4.3, tia=Ref('BeamA'), tia2=Ref('BeamB')),
        thing('LaserEmitter', 'EmitterA', 13.5, 13.75, rotation=90),
        thing('Laser', 'BeamA', 13.5, 13.75, rotation=90),
        thing('LaserEmitter', 'EmitterB', 15.5, 13.75, rotation=90),
        thing('Laser', 'BeamB', 15.5, 13.75, rotation=90),
        thing('Lever', 'GateLever', 20.5, 4.3, rotation=-30, Rope=Ref('Gate'), pos1=Ref('GateOpen'), pos2=Ref('GateShut')),
        thing('Gate', 'Gate', 24, 5.25, size=(0.5, 2.5), **{'Sprite.color': '#ff5cc2a0'}),
        thing('Point', 'GateShut', 24, 5.25), thing('Point', 'GateOpen', 24, 7.6),
        thing('KimCuong', 'Diamond', 26.5, 4.5),
        place('Door', 29, 5),
        camera(32, 15),
    ]
    write_map('fixture-levers', rows, objects)


# -------------------------------------------------------------------------- bubbles
# Water bubbles rise from two vents across the way: they put the fire character out, burst
# harmlessly on the ice character, and burst on the stoppers under the ceiling. The first vent
# blows one bubble at a time at one of its two mouths: cross between bubbles. The second blows a
# pair together: the ice character stands in it as a shield while the fire character jumps over.
def bubbles():
    rows = room('g' * 30)
    objects = [
        place('Fire', 2.5, 4.53), place('Ice', 3.7, 4.53),
        thing('BubbleEmitter', 'VentA', 12, 4.25, timeLienTuc=2.0, index2=2, **{'pos[0]': Ref('VentA0'), 'pos[1]': Ref('VentA1')}),
        thing('Point', 'VentA0', 11.7, 4.75), thing('Point', 'VentA1', 12.3, 4.75),
        thing('BubbleEmitter', 'VentB', 19, 4.25, lienTuc=True, index=1, timeXuathien=1.0,
              **{'pos[0]': Ref('VentB0'), 'pos[1]': Ref('VentB1')}),
        thing('Point', 'VentB0', 18.7, 4.75), thing('Point', 'VentB1', 19.3, 4.75),
        thing('Stopper', 'CeilingA', 12, 9.5, size=(3, 0.5)),
        thing('Stopper', 'CeilingB', 19, 9.5, size=(3, 0.5)),
        thing('KimCuong', 'Diamond', 24.5, 4.5),
        place('Door', 29, 5),
        camera(32, 15),
    ]
    write_map('fixture-bubbles', rows, objects)


# -------------------------------------------------------------------------- platforms, boxes, snow, lift
# A platform shuttles over a water pool: the fire character rides it, the ice character may wade.
# Two crates wall the way: the orange one vanishes under the fire character, the blue one under
# the ice character. Snow slows the ice character. A thrower at the far end fires water snowballs
# along the floor under the ledge, where the diamond lies (only the ice character may fetch it);
# they end at a stopper short of the lift zone, into which the characters jump: it carries them up
# to the ledge with the door.
def props():
    floor = 'gggggg' + 'wwwww' + 'g' * 19
    rows = room(floor)
    ledge = 7  # the row of the ledge: world y 7 to 8
    rows[ledge] = rows[ledge][:23] + 'g' * 8 + '#'
    objects = [
        place('Fire', 2.5, 4.53), place('Ice', 3.7, 4.53),
        thing('Platform', 'Ferry', 8.2, 5.15, pos1=Ref('FerryLeft'), pos2=Ref('FerryRight'), speed=1.2),
        thing('Point', 'FerryLeft', 8.2, 5.15), thing('Point', 'FerryRight', 10.8, 5.15),
        thing('FireBox', 'FireCrate', 14.5, 5.5, size=(1, 3)),
        thing('IceBox', 'IceCrate', 16.5, 5.5, size=(1, 3)),
        thing('SnowPatch', 'Snow', 19.5, 4.06, size=(3, 0.12)),
        thing('LiftZone', 'Lift', 22, 7.55, size=(1.2, 4.5)),
        thing('Stopper', 'LaneEnd', 23.2, 4.6, size=(0.4, 1.2)),
        thing('SnowThrower', 'Thrower', 30.2, 4.4, flipX=True, index=-4.0),
        thing('KimCuong', 'Diamond', 26.5, 4.5),
        place('Door', 27.5, 9),
        camera(32, 15),
    ]
    write_map('fixture-props', rows, objects)


if __name__ == '__main__':
    buttons()
    levers()
    bubbles()
    props()
