"""What every level script shares: the 12-row frame and the diamond."""
from level_maps import camera, thing, write_map

HEIGHT = 12


def level(name, rows, objects):
    assert len(rows) == HEIGHT, name + ': a level is 12 rows high'
    width = len(rows[0])
    write_map(name, rows, objects + [camera(width, HEIGHT)])


def diamond(name, x, y):
    return thing('KimCuong', name, x, y)
