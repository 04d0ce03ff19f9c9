"""Easy levels 16 to 20: snow and ice underfoot, the snow thrower, the lift zone, then two levels
that put the easy mode's things together (the last of them opens the normal mode)."""
from level_maps import Ref, place, thing
from levels.common import diamond, level

# The floor's row: world y 4 to 5, so a character standing on it has its feet at y 5.
FLOOR = 7


def room(width):
    """A closed room: the ceiling, air, a grass-topped floor (row 7) and solid ground under it."""
    air = '#' + '.' * (width - 2) + '#'
    return ['#' * width] + [air] * 6 + ['#' + 'g' * (width - 2) + '#'] + ['#' * width] * 4


def paint(rows, row, col, text):
    """Writes `text` into row `row` from column `col` on (a drawing is a list of strings)."""
    rows[row] = rows[row][:col] + text + rows[row][col + len(text):]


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
# from the ice on its shelf (through the second diamond).
def easy_16():
    rows = room(45)
    paint(rows, 6, 14, 'gg')             # the block on the ice character's way
    paint(rows, FLOOR, 14, '##')
    paint(rows, FLOOR, 21, 'bb')         # the ice character's goo pit, after the ice
    paint(rows, 6, 37, 'g' * 7)          # the fire character's shelf, iced to its edge
    paint(rows, FLOOR, 37, '#' * 7)
    paint(rows, FLOOR, 35, 'bb')         # the fire character's goo pit, under the shelf's edge
    paint(rows, 1, 25, '######')         # rock hanging from the ceiling over the door
    paint(rows, 2, 27, '##')
    level('easy-16', rows, [
        place('Ice', 2.5, 5.53), place('Fire', 42.5, 6.53),
        patch('SnowPatch', 'Snow', 4.5, 8.5),
        diamond('OverTheSnow', 6.5, 5.7),
        patch('IcePatch', 'IceBeforeTheBlock', 10, 12.6),
        patch('IcePatch', 'IceBeforeTheGoo', 17, 19.8),
        place('Door', 29, 6),
        patch('SnowPatch', 'FireSnow', 30.5, 33.5),
        diamond('OverTheFireGoo', 36, 8.0),
        patch('IcePatch', 'FireIce', 37, 41, floor_y=6.0),
    ])


LEVELS = [easy_16]
