# SPDX-License-Identifier: MIT
"""Writes Tiled maps (assets/levels/*.tmj) from ASCII drawings plus object lists; shared by the
scripts that make the fixture levels and the game's levels.

Each level is an ASCII drawing of its tiles plus a list of objects in world units (x right, y up,
one unit a tile). The maps are ordinary Tiled maps: open them in Tiled to change them by hand
(then the script is no longer their source) or edit the drawing and run the script again.

Every game level names its world (the map property "world", docs/level-format.md): one per ten
levels, from its name (world_of). Fixtures and other maps name none unless asked.

Tiles: '#' dark ground, 'g' grass-topped ground, 'w' water, 'f' fire, 'b' black goo, '.' air.
Ramps (ground under the diagonal, docs/level-format.md): '/' rises to the right, '\\' to the left,
one cell over one; the gentle ramp rises one cell over two: 'r' then 'R' (low half, high half)
rising to the right, 'L' then 'l' (high half, low half) falling to the right. Put ground under a
ramp and beside its high side, as under a floor.
"""
import json
import os

TILE = 32
GIDS = {'.': 0, '#': 2, 'g': 3, 'w': 4, 'f': 5, 'b': 6, '/': 9, '\\': 10, 'r': 11, 'R': 12, 'l': 13, 'L': 14}
HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.join(HERE, '..', 'assets', 'levels')


def prop(name, value):
    if isinstance(value, bool):
        return {'name': name, 'type': 'bool', 'value': value}
    if isinstance(value, int):
        return {'name': name, 'type': 'int', 'value': value}
    if isinstance(value, float):
        return {'name': name, 'type': 'float', 'value': value}
    if isinstance(value, Ref):
        return {'name': name, 'type': 'object', 'value': value.id}
    if isinstance(value, str) and value.startswith('#'):
        return {'name': name, 'type': 'color', 'value': value}
    return {'name': name, 'type': 'string', 'value': value}


class Ref:
    """An object property pointing at another map object, by name (resolved when written)."""

    def __init__(self, name):
        self.name = name
        self.id = 0


# The worlds, ten levels each: easy 1-10, easy 11-20, normal 1-10, normal 11-20.
WORLDS = {('easy', 0): 'hills', ('easy', 1): 'canyon', ('normal', 0): 'cavern', ('normal', 1): 'forge'}


def world_of(name):
    """The world of a game level by its name ("easy-07" -> "hills"), or None for other maps."""
    mode, _, number = name.partition('-')
    if not number.isdigit():
        return None
    return WORLDS.get((mode, (int(number) - 1) // 10))


def write_map(name, rows, objects, world=None):
    world = world or world_of(name)
    height, width = len(rows), len(rows[0])
    assert all(len(r) == width for r in rows), name + ': rows differ in length'
    data = [GIDS[c] for row in rows for c in row]
    ids = {o['name']: i + 1 for i, o in enumerate(objects)}
    out = []
    for i, o in enumerate(objects):
        props = []
        for k, v in sorted(o.get('props', {}).items()):
            if isinstance(v, Ref):
                v.id = ids[v.name]
            props.append(prop(k, v))
        x, y = o['at']
        obj = {'id': i + 1, 'name': o['name'], 'type': o['type'], 'rotation': o.get('rotation', 0), 'visible': True}
        if 'size' in o:
            w, h = o['size']
            obj.update({'x': round((x - w / 2) * TILE, 3), 'y': round((height - (y + h / 2)) * TILE, 3),
                        'width': w * TILE, 'height': h * TILE})
        else:
            obj.update({'point': True, 'x': round(x * TILE, 3), 'y': round((height - y) * TILE, 3), 'width': 0, 'height': 0})
        if props:
            obj['properties'] = props
        out.append(obj)
    tmj = {
        'compressionlevel': -1, 'height': height, 'width': width, 'infinite': False,
        'layers': [
            {'data': data, 'height': height, 'id': 1, 'name': 'Terrain', 'opacity': 1, 'type': 'tilelayer',
             'visible': True, 'width': width, 'x': 0, 'y': 0},
            {'draworder': 'topdown', 'id': 2, 'name': 'Objects', 'objects': out, 'opacity': 1,
             'type': 'objectgroup', 'visible': True, 'x': 0, 'y': 0}],
        'nextlayerid': 3, 'nextobjectid': len(objects) + 1, 'orientation': 'orthogonal',
        'renderorder': 'right-down', 'tiledversion': '1.8.2', 'tileheight': TILE, 'tilewidth': TILE,
        'tilesets': [{'firstgid': 1, 'source': 'terrain.tsj'}], 'type': 'map', 'version': '1.8'}
    if world:
        # Where the editor writes map properties (its keys are in name order).
        at = list(tmj).index('renderorder')
        items = list(tmj.items())
        tmj = dict(items[:at] + [('properties', [prop('world', world)])] + items[at:])
    with open(os.path.join(LEVELS, name + '.tmj'), 'w') as f:
        json.dump(tmj, f, indent=1)
        f.write('\n')


def place(name, x, y, **props):
    return {'name': name, 'type': 'Place', 'at': (x, y), 'props': props}


def thing(type_, name, x, y, size=None, rotation=0, **props):
    o = {'name': name, 'type': type_, 'at': (x, y), 'props': props, 'rotation': rotation}
    if size:
        o['size'] = size
    return o


def camera(width, height):
    # The view is about 21.3 by 12 units: keep it inside the map.
    return place('Main Camera', 10.67, 6, lowX=10.67, highX=max(10.67, width - 10.67), lowY=6.0, highY=max(6.0, height - 6.0))
