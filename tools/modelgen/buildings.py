"""Town houses and blocks of several heights, their facades cut into cells of the window atlas.

A building stands on its origin with its front (shop fronts and the door) facing +z. One textured mesh
holds everything; the parapet and the roof sample solid cells of the atlas.
"""
import random

from . import atlas
from .catalog import BUILDINGS, CELL_WIDTH, STOREY
from .geometry import Mesh, add, cross, scale
from .glb import Node

UP = (0, 1, 0)


def _facade(m, centre, normal, columns, storeys, row, front, rnd):
    right = cross(normal, UP)
    half = columns * CELL_WIDTH / 2
    door = columns // 2
    for f in range(storeys):
        for c in range(columns):
            if f == 0 and front:
                column = atlas.DOOR if c == door else atlas.SHOP
            elif f == 0:
                column = atlas.PLAIN if rnd.random() < 0.5 else atlas.WINDOW
            else:
                column = rnd.choices([atlas.WINDOW, atlas.WINDOW_LIT, atlas.WINDOW_BLINDS], [6, 2, 2])[0]
            u0, v0, u1, v1 = atlas.cell_uv(row, column)
            s0, s1 = -half + c * CELL_WIDTH, -half + (c + 1) * CELL_WIDTH
            y0, y1 = f * STOREY, (f + 1) * STOREY
            corners = [add(add(centre, scale(right, s)), scale(UP, y)) for s, y in ((s0, y0), (s1, y0), (s1, y1),
                                                                                   (s0, y1))]
            m.poly(corners, "#ffffff", normal, [(u0, v0), (u1, v0), (u1, v1), (u0, v1)])


def building(name):
    _, across, deep, storeys, row = next(b for b in BUILDINGS if b[0] == name)
    rnd = random.Random(name)
    w, d, h = across * CELL_WIDTH, deep * CELL_WIDTH, storeys * STOREY
    m = Mesh(textured=True)
    _facade(m, (0, 0, d / 2), (0, 0, 1), across, storeys, row, True, rnd)
    _facade(m, (0, 0, -d / 2), (0, 0, -1), across, storeys, row, False, rnd)
    _facade(m, (w / 2, 0, 0), (1, 0, 0), deep, storeys, row, False, rnd)
    _facade(m, (-w / 2, 0, 0), (-1, 0, 0), deep, storeys, row, False, rnd)
    u0, v0, u1, v1 = atlas.cell_uv(atlas.ROOF_ROW, atlas.ROOF)
    m.poly([(-w / 2, h, -d / 2), (w / 2, h, -d / 2), (w / 2, h, d / 2), (-w / 2, h, d / 2)], "#ffffff", UP,
           [(u0, v0), (u1, v0), (u1, v1), (u0, v1)])
    first = len(m.vertices)
    t = 0.35  # the parapet round the roof
    m.box((0, h + 0.25, d / 2 - t / 2), (w + 0.1, 0.5, t), "#ffffff", bevel=0.05)
    m.box((0, h + 0.25, -d / 2 + t / 2), (w + 0.1, 0.5, t), "#ffffff", bevel=0.05)
    m.box((w / 2 - t / 2, h + 0.25, 0), (t, 0.5, d - 2 * t), "#ffffff", bevel=0.05)
    m.box((-w / 2 + t / 2, h + 0.25, 0), (t, 0.5, d - 2 * t), "#ffffff", bevel=0.05)
    m.box((0, 0.2, d / 2 + 0.05), (w + 0.2, 0.4, 0.2), "#ffffff")  # plinth along the front
    m.paint_uv(atlas.solid_uv(atlas.ROOF_ROW, atlas.PARAPET), first)
    first = len(m.vertices)
    ox = rnd.uniform(-w / 4, w / 4)
    m.box((ox, h + 0.6, -d / 6), (2.0, 1.2, 1.6), "#ffffff", bevel=0.08)  # stair house or plant on the roof
    m.paint_uv(atlas.solid_uv(atlas.ROOF_ROW, atlas.FRAME), first)
    title = "Building"
    return [Node(title, title)], {title: m}
