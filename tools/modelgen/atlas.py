"""The facade atlas of the buildings: a grid of cells, one wall colour a row, one kind of window a column.

Cells are 64 px square and stand for 3 m of wall by one floor. Building faces are cut into such cells and
each quad samples one, so a facade is windows, a shop front or a door without extra triangles.
"""
import random
import struct
import zlib

CELL = 64
GRID = 8
K = CELL // 32  # the cells are drawn on a 32-unit grid, K pixels to a unit
SIZE = CELL * GRID

# Wall colours, one a row: warm, bright and never the sky's blue.
WALLS = ["#f2e3c6", "#e58f6f", "#f4d37a", "#9fd3c7", "#c9664f", "#d9dee6", "#f6f2ea"]
ROOF_ROW = 7

# Columns of a wall row.
WINDOW, WINDOW_LIT, WINDOW_BLINDS, SHOP, DOOR, PLAIN, LEDGE = range(7)
# Columns of the roof row.
ROOF, PARAPET, FRAME = range(3)


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def _shade(c, f):
    return [max(0, min(255, round(v * f))) for v in c]


def cell_uv(row, column, inset=1.5):
    """The texture rectangle of a cell as (u0, v0, u1, v1), v counted from the bottom, inset by some
    pixels so filtering never reaches the neighbour."""
    u0 = (column * CELL + inset) / SIZE
    u1 = ((column + 1) * CELL - inset) / SIZE
    v1 = 1 - (row * CELL + inset) / SIZE
    v0 = 1 - ((row + 1) * CELL - inset) / SIZE
    return (u0, v0, u1, v1)


def solid_uv(row, column):
    u0, v0, u1, v1 = cell_uv(row, column)
    return ((u0 + u1) / 2, (v0 + v1) / 2)


def _paint_cell(px, row, column):
    x0, y0 = column * CELL, row * CELL
    rnd = random.Random(row * 31 + column)

    def rect(a, b, c, d, color):
        for y in range(b * K, d * K):
            for x in range(a * K, c * K):
                px[y0 + y][x0 + x] = list(color)

    def dot(x, y, color):
        rect(x, y, x + 1, y + 1, color)

    if row == ROOF_ROW:
        base = {ROOF: [150, 150, 156], PARAPET: [226, 222, 214], FRAME: [70, 76, 86]}.get(column, [200, 200, 200])
        rect(0, 0, 32, 32, base)
        if column == ROOF:
            for _ in range(60 * K * K):  # gravel
                x, y = rnd.randrange(CELL), rnd.randrange(CELL)
                px[y0 + y][x0 + x] = _shade(base, rnd.uniform(0.85, 1.12))
        return
    wall = _hex(WALLS[row])
    rect(0, 0, 32, 32, wall)
    rect(0, 30, 32, 32, _shade(wall, 0.82))  # the floor line under each storey
    trim = [248, 248, 244]
    if column in (WINDOW, WINDOW_LIT, WINDOW_BLINDS):
        rect(8, 5, 24, 25, trim)
        for y in range(7 * K, 23 * K):
            t = (y - 7 * K) / (16 * K)
            if column == WINDOW_LIT:
                glass = [round(150 + 60 * t), round(200 + 30 * t), 235]
            else:
                glass = [round(52 + 40 * t), round(86 + 50 * t), round(120 + 50 * t)]
            for x in range(10 * K, 22 * K):
                px[y0 + y][x0 + x] = glass
        if column != WINDOW_BLINDS:
            for k in range(6):  # a glint across the glass
                dot(18 - k, 9 + k, [225, 238, 250])
        if column == WINDOW_BLINDS:
            rect(10, 7, 22, 15, [236, 214, 168])
            for y in range(8, 15, 2):
                rect(10, y, 22, y + 1, [214, 190, 140])
        rect(15, 7, 17, 23, trim)  # mullion
        rect(7, 25, 25, 27, _shade(wall, 0.7))  # sill
    elif column == SHOP:
        rect(0, 2, 32, 7, [214, 72, 60] if row % 2 else [52, 120, 190])  # awning
        for x in range(0, 32, 4):
            rect(x, 2, x + 2, 7, [248, 244, 236])
        rect(2, 9, 30, 28, [90, 96, 104])
        for y in range(10 * K, 27 * K):
            t = (y - 10 * K) / (17 * K)
            for x in range(4 * K, 28 * K):
                px[y0 + y][x0 + x] = [round(120 + 70 * t), round(170 + 50 * t), 214]
        rect(15, 10, 17, 27, [90, 96, 104])
    elif column == DOOR:
        rect(10, 8, 22, 30, [120, 78, 52])
        rect(12, 10, 20, 18, [150, 196, 222])
        rect(19, 20, 20, 22, [230, 200, 90])
        rect(8, 6, 24, 8, trim)
    elif column == LEDGE:
        rect(0, 12, 32, 18, _shade(wall, 0.78))


def atlas_png():
    px = [[[0, 0, 0] for _ in range(SIZE)] for _ in range(SIZE)]
    for row in range(GRID):
        if row >= len(WALLS) and row != ROOF_ROW:
            continue
        for column in range(GRID):
            _paint_cell(px, row, column)
    return png_bytes(px)


def png_bytes(px):
    height, width = len(px), len(px[0])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
