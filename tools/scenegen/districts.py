"""The town beyond the main street, where the deliveries go: the West Road from the car park to the river,
the Riverside Road along the river's east bank, the South Road along the south of the town with a short
link into the main street's far end, and, across the bridge, the Bank Lane on the river's west bank. Each
road has pavements and houses whose doors face it; the customers live in some of them.

World metres, x east, z north. A road is a Street: its centre line along x or z between two ends, drawn
with the main street's road and pavement tiles; where roads meet a plain square of asphalt joins them.
"""

from collections import namedtuple

from modelgen.catalog import PAVEMENT_WIDTH, ROAD_WIDTH, TILE, building_size

from . import water
from .streets import ROAD_X, ROAD_FROM
from .widgets import BOX, mesh, model, obj

HALF = ROAD_WIDTH / 2
KERB = 0.2
FRONT_GAP = 0.4   # from the pavement's back edge to a house's front, as on the main street

# Centre lines.
RIVERSIDE_X = water.RIVER_EAST + 10.0      # -52: a promenade of 6 m between the road and the quay
WEST_Z = 41.5                              # the car park's south strip, clear of its bays and benches
SOUTH_Z = -48.0
BANK_X = water.RIVER_WEST - 6.0            # -80: the lane on the river's west bank
BRIDGE_Z = 0.0
CAR_PARK_WEST = -15.4                      # where the West Road meets the car park's edge
SOUTH_EAST_END = 42.0
BANK_FROM, BANK_TO = -30.0, 30.0

Street = namedtuple("Street", "name axis at start end pavements")  # pavements: sides (-1, 1) that have one

# Roads between the junction squares (a square is ROAD_WIDTH a side, centred where centre lines cross).
STREETS = [
    Street("WestRoad", "x", WEST_Z, RIVERSIDE_X + HALF, CAR_PARK_WEST, (-1, 1)),
    Street("RiversideNorth", "z", RIVERSIDE_X, BRIDGE_Z + HALF, WEST_Z - HALF, (-1, 1)),
    Street("RiversideSouth", "z", RIVERSIDE_X, SOUTH_Z + HALF, BRIDGE_Z - HALF, (-1, 1)),
    Street("SouthWest", "x", SOUTH_Z, RIVERSIDE_X + HALF, ROAD_X - HALF, (-1, 1)),
    Street("SouthEast", "x", SOUTH_Z, ROAD_X + HALF, SOUTH_EAST_END, (-1, 1)),
    Street("SouthLink", "z", ROAD_X, SOUTH_Z + HALF, ROAD_FROM, ()),
    Street("BridgeEast", "x", BRIDGE_Z, water.RIVER_EAST + 1.0, RIVERSIDE_X - HALF, ()),
    Street("BridgeWest", "x", BRIDGE_Z, BANK_X + HALF, water.RIVER_WEST - 1.0, ()),
    Street("BankNorth", "z", BANK_X, BRIDGE_Z + HALF, BANK_TO, (-1,)),
    Street("BankSouth", "z", BANK_X, BANK_FROM, BRIDGE_Z - HALF, (-1,)),
]
JUNCTIONS = [(RIVERSIDE_X, WEST_Z), (RIVERSIDE_X, BRIDGE_Z), (RIVERSIDE_X, SOUTH_Z), (ROAD_X, SOUTH_Z),
             (BANK_X, BRIDGE_Z)]

# Houses along each street: (street, side, [(model, position along the street of the house's middle)]).
# Side 1 is +x of a street along z and +z of a street along x.
HOUSES = [
    ("RiversideNorth", 1, [("building_d", 8), ("building_a", 20)]),
    ("RiversideSouth", 1, [("building_c", -38), ("building_b", -25), ("building_a", -12)]),
    ("WestRoad", 1, [("building_a", -42), ("building_f", -30)]),
    ("WestRoad", -1, [("building_e", -40), ("building_d", -27)]),
    ("SouthWest", 1, [("building_a", -29.5), ("building_d", -20)]),
    ("SouthWest", -1, [("building_f", -38), ("building_e", -24), ("building_c", -10)]),
    ("SouthEast", 1, [("building_a", 23), ("building_d", 35)]),
    ("SouthEast", -1, [("building_b", 14), ("building_c", 30)]),
    ("BankNorth", -1, [("building_a", 8), ("building_e", 20)]),
    ("BankSouth", -1, [("building_d", -20), ("building_b", -8)]),
]

MATERIALS = {"Asphalt": [0.29, 0.3, 0.33, 1]}


def materials():
    return [obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]


def street(name):
    return next(s for s in STREETS if s.name == name)


def point(s, along, across=0.0):
    """The world (x, z) of a place on a street: `along` its centre line, `across` from it (+ to side 1)."""
    return (across + s.at, along) if s.axis == "z" else (along, s.at + across)


def _tiles(s):
    """Road and pavement tiles from end to end; the last tile of a street is stretched or shrunk to fit."""
    lo, hi = sorted((s.start, s.end))
    length = hi - lo
    count = max(1, round(length / TILE))
    piece = length / count
    yaw = 0 if s.axis == "z" else 90
    out = []
    for k in range(count):
        mid = lo + (k + 0.5) * piece
        x, z = point(s, mid)
        road = model("%sRoad%d" % (s.name, k + 1), "road", [x, 0, z], yaw=yaw)
        road["scale"] = [1, 1, piece / TILE]
        out.append(road)
        for side in s.pavements:
            # The tile's inner edge is its origin and it runs towards its +x: turned to face outwards.
            px, pz = point(s, mid, side * (HALF + KERB))
            pyaw = (yaw + (0 if side > 0 else 180)) % 360 if s.axis == "z" else (0 if side > 0 else 180) - 90
            tile = model("%sPavement%s%d" % (s.name, "R" if side > 0 else "L", k + 1), "pavement", [px, 0, pz],
                         yaw=pyaw % 360)
            tile["scale"] = [1, 1, piece / TILE]
            out.append(tile)
    return out


def _junction(k, x, z):
    return obj("Junction%d" % (k + 1), [mesh(BOX, "Asphalt")], position=[x, 0.01, z],
               scale=[ROAD_WIDTH, 0.02, ROAD_WIDTH])


def front_of(street_name, side, along):
    """Where a house's front (door) on that street and side stands: (x, z) on the pavement's back edge."""
    s = street(street_name)
    return point(s, along, side * (HALF + KERB + PAVEMENT_WIDTH + FRONT_GAP))


def _house(s, side, name, along, n):
    w, h, d = building_size(name)
    x, z = point(s, along, side * (HALF + KERB + PAVEMENT_WIDTH + FRONT_GAP + d / 2))
    # The model's front is +z: turn it to face the street.
    if s.axis == "z":
        yaw = -90 if side > 0 else 90
    else:
        yaw = 180 if side > 0 else 0
    return model("%sHouse%d" % (s.name, n), name, [x, 0, z], yaw=yaw,
                 components=[{"type": "BoxCollider", "size": [w, h, d], "center": [0, h / 2, 0]}])


def houses():
    out = []
    for street_name, side, row in HOUSES:
        s = street(street_name)
        for name, along in row:
            out.append(_house(s, side, name, along, len(out) + 1))
    return out


def _house_rects():
    rects = []
    for street_name, side, row in HOUSES:
        s = street(street_name)
        for name, along in row:
            w, _, d = building_size(name)
            near = side * (HALF + KERB + PAVEMENT_WIDTH + FRONT_GAP)
            a, b = point(s, along - w / 2, near), point(s, along + w / 2, near + side * d)
            rects.append((min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])))
    return rects


def footprints():
    """Rectangles (x0, z0, x1, z1) the district covers: roads with their pavements, and houses."""
    rects = []
    for s in STREETS:
        lo, hi = sorted((s.start, s.end))
        reach = HALF + KERB + PAVEMENT_WIDTH
        a, b = point(s, lo, -reach), point(s, hi, reach)
        rects.append((min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])))
    for x, z in JUNCTIONS:
        rects.append((x - HALF, z - HALF, x + HALF, z + HALF))
    return rects + _house_rects()


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _collider_rects(o, parent=(0.0, 0.0)):
    """Ground-plan rectangles of the solid box colliders in a city subtree (turned a quarter at most)."""
    pos = o.get("position", [0, 0, 0])
    x, z = parent[0] + pos[0], parent[1] + pos[2]
    out = []
    for c in o.get("components", []):
        if c["type"] != "BoxCollider" or c.get("isTrigger") or c.get("walkable"):
            continue
        scale = o.get("scale", [1, 1, 1])
        sx, sz = c["size"][0] * scale[0], c["size"][2] * scale[2]
        if round(o.get("rotation", [0, 0, 0])[1]) % 180 == 90:
            sx, sz = sz, sx
        out.append((x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2))
    for child in o.get("children", []):
        out += _collider_rects(child, (x, z))
    return out


def check_clear(city):
    """The district's houses stand apart, and nothing solid of the city stands on its roads or houses."""
    houses_ = _house_rects()
    for i, a in enumerate(houses_):
        for b in houses_[i + 1:]:
            assert not _overlap(a, b), "districts: houses %s and %s overlap" % (a, b)
    solid = _collider_rects(city)
    for a in footprints():
        for b in solid:
            assert not _overlap(a, b), "districts: %s lies on the city's collider %s" % (a, b)


def clear_greenery(city, margin=1.5):
    """Takes the city's collider-less trees and bushes off the district's roads, pavements and houses."""
    rects = footprints()
    for group in city.get("children", []):
        if group.get("name") != "Greenery":
            continue
        def free(o):
            x, _, z = o["position"]
            return not any(x0 - margin <= x <= x1 + margin and z0 - margin <= z <= z1 + margin
                           for x0, z0, x1, z1 in rects)
        group["children"] = [o for o in group.get("children", []) if free(o)]


def districts():
    tiles = []
    for s in STREETS:
        tiles += _tiles(s)
    return obj("Districts", None, [
        obj("Roads", None, tiles + [_junction(k, x, z) for k, (x, z) in enumerate(JUNCTIONS)]),
        obj("Houses", None, houses()),
    ])
