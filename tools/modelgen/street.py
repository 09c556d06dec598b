"""Street tiles and the car park. Painted lines are thin quads a little above the surface they lie on.

road: a 10 m tile of asphalt along z with a dashed centre line, edge lines and kerbs on both sides.
pavement: a 10 m tile of paving, 3 m wide, its inner edge on the origin's x = 0 and running towards +x.
car_park: the asphalt in front of the mall with rows of marked bays either side of the central aisle.
parking_marker: the yellow outline and "P" of the mall's parking zone, sized from the zone itself.
"""
from .catalog import (CAR_PARK_SIZE, KERB_HEIGHT, PARKING_ZONE, PAVEMENT_HEIGHT, PAVEMENT_WIDTH, ROAD_WIDTH,
                      TILE, car_park_bay_z, car_park_rows)
from .geometry import Mesh
from .glb import Node

ASPHALT = "#4a4d55"
LINE = "#f3f1ea"
YELLOW = "#f7c531"
KERB = "#cfcbc2"
PAVING = "#ddd5c4"
JOINT = "#c4bba8"

SURFACE = 0.02  # asphalt above the grass
PAINT = 0.035


def _rect(m, x0, z0, x1, z1, y, color):
    m.quad([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], color)


def road():
    m = Mesh()
    half, l = ROAD_WIDTH / 2, TILE / 2
    _rect(m, -half, -l, half, l, SURFACE, ASPHALT)
    for z in (-4.5, 0.5):
        _rect(m, -0.08, z, 0.08, z + 3.0, PAINT, LINE)
    for x in (-half + 0.3, half - 0.3):
        _rect(m, x - 0.06, -l, x + 0.06, l, PAINT, LINE)
    for x in (-half - 0.1, half + 0.1):
        m.box((x, KERB_HEIGHT / 2, 0), (0.2, KERB_HEIGHT, TILE), KERB, bevel=0.03)
    return [Node("Road", "Road")], {"Road": m}


def pavement():
    m = Mesh()
    l = TILE / 2
    m.box((PAVEMENT_WIDTH / 2, PAVEMENT_HEIGHT / 2, 0), (PAVEMENT_WIDTH, PAVEMENT_HEIGHT, TILE), PAVING)
    y = PAVEMENT_HEIGHT + 0.005
    for k in range(1, 7):
        z = -l + k * TILE / 7
        _rect(m, 0.05, z - 0.03, PAVEMENT_WIDTH - 0.05, z + 0.03, y, JOINT)
    _rect(m, PAVEMENT_WIDTH / 2 - 0.03, -l, PAVEMENT_WIDTH / 2 + 0.03, l, y, JOINT)
    return [Node("Pavement", "Pavement")], {"Pavement": m}


def car_park():
    m = Mesh()
    hx, hz = CAR_PARK_SIZE[0] / 2, CAR_PARK_SIZE[1] / 2
    _rect(m, -hx, -hz, hx, hz, SURFACE, ASPHALT)
    _, lines = car_park_bay_z()
    for sign, a, b in car_park_rows():
        x0, x1 = sorted((sign * a, sign * b))
        for z in lines:
            _rect(m, x0 + 0.2, z - 0.05, x1 - 0.2, z + 0.05, PAINT, LINE)
        if b < hx - 0.01:  # the line closing a row that has an aisle behind it
            _rect(m, sign * b - 0.05, lines[0], sign * b + 0.05, lines[-1], PAINT, LINE)
    for z in range(int(-hz) + 2, int(hz) - 2, 5):  # dashes down the middle of the aisle
        _rect(m, -0.08, z, 0.08, z + 2.5, PAINT, LINE)
    for x in (-hx - 0.1, hx + 0.1):
        m.box((x, KERB_HEIGHT / 2, 0), (0.2, KERB_HEIGHT, CAR_PARK_SIZE[1]), KERB, bevel=0.03)
    return [Node("CarPark", "CarPark")], {"CarPark": m}


def parking_marker():
    """Drawn around the zone's own origin, at ground level below it."""
    m = Mesh()
    (_, cy, _), (sx, _, sz) = PARKING_ZONE
    y = -cy + PAINT + 0.005
    hx, hz = sx / 2, sz / 2
    dash = 1.5
    z = -hz
    while z < hz - 0.01:
        top = min(z + dash, hz)
        for x in (-hx, hx):
            _rect(m, x - 0.12, z, x + 0.12, top, y, YELLOW)
        z += 2 * dash
    for zz in (-hz, hz):
        _rect(m, -hx, zz - 0.12, hx, zz + 0.12, y, YELLOW)
    # A "P" painted in the middle, the right way up for a driver coming in along +z (whose left is -x).
    w = 0.35
    _rect(m, -0.9, -2.0, -0.9 + w, 2.0, y, YELLOW)  # the stem
    _rect(m, -0.9, 1.6, 0.9, 2.0, y, YELLOW)
    _rect(m, -0.9, -0.2, 0.9, 0.2, y, YELLOW)
    _rect(m, 0.9 - w, -0.2, 0.9, 2.0, y, YELLOW)
    return [Node("Marker", "Marker")], {"Marker": m}
