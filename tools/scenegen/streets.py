"""The street from the player's start to the car park: road and pavement tiles, the buildings either side,
street lamps, trees, benches and bushes. Static props that stand in the way carry a small collider."""

from modelgen.catalog import BUILDINGS, PAVEMENT_WIDTH, ROAD_WIDTH, TILE, building_size

from .widgets import model, obj

ROAD_X = 1.2  # the road's centre line; the car starts in the right-hand lane
ROAD_FROM, ROAD_TO = -40.0, 40.0  # the car park begins where the road ends
KERB = 0.2
LEFT_KERB = ROAD_X - ROAD_WIDTH / 2 - KERB  # the pavements start behind the kerbs
RIGHT_KERB = ROAD_X + ROAD_WIDTH / 2 + KERB
LEFT_FRONTS = LEFT_KERB - PAVEMENT_WIDTH - 0.4  # building fronts stand just behind the pavement
RIGHT_FRONTS = RIGHT_KERB + PAVEMENT_WIDTH + 0.4

# Along each side: (building model, gap before it in metres). The fronts face the road.
LEFT_ROW = [("building_b", 0), ("building_d", 3), ("building_f", 4), ("building_a", 3), ("building_e", 4),
            ("building_c", 3)]
RIGHT_ROW = [("building_c", 0), ("building_a", 3), ("building_e", 3), ("building_d", 3), ("building_f", 4),
             ("building_b", 3)]


def _collider(size, centre):
    return {"type": "BoxCollider", "size": list(size), "center": list(centre)}


def road():
    tiles = []
    z = ROAD_FROM + TILE / 2
    while z < ROAD_TO:
        i = len(tiles)
        tiles.append(model("Road%d" % (i + 1), "road", [ROAD_X, 0, z]))
        # The pavement tiles run outward from the kerbs: the left one turned round.
        tiles.append(model("PavementL%d" % (i + 1), "pavement", [LEFT_KERB, 0, z], yaw=180))
        tiles.append(model("PavementR%d" % (i + 1), "pavement", [RIGHT_KERB, 0, z]))
        z += TILE
    return obj("Street", None, tiles)


def _row(entries, side):
    """Buildings along one side from the far end of the road towards the car park."""
    out = []
    z = ROAD_FROM + 2
    front = LEFT_FRONTS if side < 0 else RIGHT_FRONTS
    for i, (name, gap) in enumerate(entries):
        w, h, d = building_size(name)
        z += gap
        centre_z = z + w / 2
        # Turned so the front (+z in the model) faces the road: the left row looks along +x.
        x = front - d / 2 if side < 0 else front + d / 2
        out.append(model("%s%d" % ("Left" if side < 0 else "Right", i + 1), name, [x, 0, centre_z],
                         yaw=90 if side < 0 else -90,
                         components=[_collider((w, h, d), (0, h / 2, 0))]))
        z += w
    return out


def buildings():
    return obj("Buildings", None, _row(LEFT_ROW, -1) + _row(RIGHT_ROW, 1))


def furniture():
    """Lamps by the kerbs with their lights over the road, trees and benches between them."""
    props = []
    left_x, right_x = LEFT_KERB - 0.5, RIGHT_KERB + 0.5
    n = 0
    for z in range(int(ROAD_FROM) + 6, int(ROAD_TO), 14):
        n += 1
        props.append(model("LampL%d" % n, "lamp", [left_x, 0, z], yaw=90,
                           components=[_collider((0.3, 4.5, 0.3), (0, 2.25, 0))]))
        if z + 7 < ROAD_TO:
            props.append(model("LampR%d" % n, "lamp", [right_x, 0, z + 7], yaw=-90,
                               components=[_collider((0.3, 4.5, 0.3), (0, 2.25, 0))]))
        tree = "tree_round" if n % 3 else "tree_pine"
        if z + 7 < ROAD_TO - 2:
            props.append(model("TreeL%d" % n, tree, [LEFT_KERB - 1.6, 0, z + 7],
                               components=[_collider((0.4, 3, 0.4), (0, 1.5, 0))]))
        props.append(model("TreeR%d" % n, "tree_round" if n % 2 else "tree_pine", [RIGHT_KERB + 1.6, 0, z],
                           components=[_collider((0.4, 3, 0.4), (0, 1.5, 0))]))
        if n % 2 == 0:
            props.append(model("BenchL%d" % n, "bench", [LEFT_KERB - 2.2, 0, z + 3.5], yaw=90,
                               components=[_collider((1.6, 0.9, 0.6), (0, 0.45, 0))]))
        else:
            props.append(model("BenchR%d" % n, "bench", [RIGHT_KERB + 2.2, 0, z + 3.5], yaw=-90,
                               components=[_collider((1.6, 0.9, 0.6), (0, 0.45, 0))]))
    return obj("Furniture", None, props)


def greenery():
    """Trees and bushes behind the buildings and round the edge of the town, so the city does not end in
    bare grass. They stand where no car goes and carry no collider."""
    out = []
    spots = []
    for k in range(5):
        z = ROAD_FROM + 6 + k * 17
        spots += [(-27 - (k % 3) * 3, z), (30 + (k % 2) * 4, z + 8)]
    for k in range(4):
        spots += [(-30 + k * 20, ROAD_FROM - 12 - (k % 2) * 5)]
    for k, (x, z) in enumerate(spots):
        kind = ("tree_round", "tree_pine", "bush")[k % 3]
        out.append(model("Green%d" % (k + 1), kind, [x, 0, z], yaw=(k * 47) % 360))
    return obj("Greenery", None, out)


def street():
    return [road(), buildings(), furniture(), greenery()]


def _check():
    # Every building model the rows use exists in the catalogue.
    names = {b[0] for b in BUILDINGS}
    assert all(n in names for n, _ in LEFT_ROW + RIGHT_ROW)


_check()
