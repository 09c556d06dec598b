"""The river along the west of the town: its water, bed and stone quays, the bridges across it, and the
ground cut in two on either side of it.

The river runs the whole length of the world from south to north between RIVER_WEST and RIVER_EAST. Its
water lies a little below the banks, over a bed lower still, so a vehicle that leaves the quay drops into
it (and the water's zone fails the day); walkers cannot climb out of it, so the navigation mesh keeps
pedestrians on the banks and the bridges.
"""

from .widgets import BOX, PLANE, mesh, obj

RIVER_WEST, RIVER_EAST = -74.0, -62.0   # the water's edges (x); the east bank is the town's side
RIVER_MID = (RIVER_WEST + RIVER_EAST) / 2
RIVER_WIDTH = RIVER_EAST - RIVER_WEST
BED_Y = -1.5          # top of the river bed: a car stands half under water on it
SURFACE_Y = -0.45
QUAY_WALL = 0.5       # thickness of the stone walls that line both banks, inside the channel
BRIDGE_WIDTH = 9.0
BRIDGE_DECK = 0.3     # thickness; its top is the banks' level
RAILING = (0.25, 1.0)  # thickness, height
# The water's zone: from the bed to just under the banks, so a vehicle on a bridge or a quay is not in it.
HAZARD_TOP = -0.25

MATERIALS = {
    "Water": [0.16, 0.42, 0.62, 0.78], "RiverBed": [0.12, 0.2, 0.22, 1], "Quay": [0.58, 0.56, 0.52, 1],
    "BridgeDeck": [0.42, 0.42, 0.45, 1], "Railing": [0.85, 0.85, 0.82, 1],
}


def materials():
    return [obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]


def _box(name, centre, size, material, collide=True, walkable=False):
    components = [mesh(BOX, material)]
    if collide:
        components.append({"type": "BoxCollider", "size": [1, 1, 1], "walkable": walkable})
    return obj(name, components, position=list(centre), scale=list(size))


def split_ground(city, extent):
    """Replaces the city's one Ground by a piece on each bank, keeping its look and walkable collider.
    `extent` is the ground's ((centre x, z), (half x, half z)); Ground stays the parent of both pieces, so
    the world's edge is still found from it."""
    ground = next(c for c in city["children"] if c["name"] == "Ground")
    look = next(c for c in ground["components"] if c["type"] == "MeshRenderer")
    (cx, cz), (hx, hz) = extent
    x0, x1 = cx - hx, cx + hx
    assert x0 < RIVER_WEST and RIVER_EAST < x1, "the river must lie within the ground"
    pieces = []
    for name, a, b in (("WestBank", x0, RIVER_WEST), ("EastBank", RIVER_EAST, x1)):
        w, d = b - a, 2 * hz
        pieces.append(obj(name, [dict(look), {"type": "BoxCollider", "size": [10, 0.02, 10], "center": [0, -0.01, 0],
                                             "walkable": True}],
                          position=[(a + b) / 2, 0, cz], scale=[w / 10, 1, d / 10]))
    ground.clear()
    ground.update(obj("Ground", None, pieces))


def bridge(name, z):
    """A flat bridge across the river at z, its deck level with the banks, with railings and two piers."""
    length = RIVER_WIDTH + 2.0  # resting a metre on each bank
    rail_t, rail_h = RAILING
    half = BRIDGE_WIDTH / 2
    return obj(name, None, [
        _box("Deck", (RIVER_MID, -BRIDGE_DECK / 2, z), (length, BRIDGE_DECK, BRIDGE_WIDTH), "BridgeDeck",
             walkable=True),
        _box("RailingNorth", (RIVER_MID, rail_h / 2, z + half - rail_t / 2), (length, rail_h, rail_t), "Railing"),
        _box("RailingSouth", (RIVER_MID, rail_h / 2, z - half + rail_t / 2), (length, rail_h, rail_t), "Railing"),
        _box("PierWest", (RIVER_MID - RIVER_WIDTH / 4, (BED_Y - BRIDGE_DECK) / 2, z),
             (1.2, -BED_Y - BRIDGE_DECK, BRIDGE_WIDTH - 1), "Quay", collide=False),
        _box("PierEast", (RIVER_MID + RIVER_WIDTH / 4, (BED_Y - BRIDGE_DECK) / 2, z),
             (1.2, -BED_Y - BRIDGE_DECK, BRIDGE_WIDTH - 1), "Quay", collide=False),
    ])


def river(extent, bridges):
    """The river across the whole ground, with a bridge at each z of `bridges`."""
    (_, cz), (_, hz) = extent
    length = 2 * hz
    bed_t = 0.5
    return obj("River", None, [
        obj("Surface", [mesh(PLANE, "Water")], position=[RIVER_MID, SURFACE_Y, cz],
            scale=[RIVER_WIDTH / 10, 1, length / 10]),
        _box("Bed", (RIVER_MID, BED_Y - bed_t / 2, cz), (RIVER_WIDTH, bed_t, length), "RiverBed"),
        _box("QuayWest", (RIVER_WEST + QUAY_WALL / 2, BED_Y / 2, cz), (QUAY_WALL, -BED_Y, length), "Quay"),
        _box("QuayEast", (RIVER_EAST - QUAY_WALL / 2, BED_Y / 2, cz), (QUAY_WALL, -BED_Y, length), "Quay"),
        obj("Hazard", [{"type": "BoxCollider", "isTrigger": True,
                        "size": [RIVER_WIDTH - 2 * QUAY_WALL, HAZARD_TOP - BED_Y, length]},
                       {"type": "WaterCollider"}],
            position=[RIVER_MID, (BED_Y + HAZARD_TOP) / 2, cz]),
        obj("Bridges", None, [bridge("Bridge%d" % (i + 1), z) for i, z in enumerate(bridges)]),
    ])
