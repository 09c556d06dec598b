"""The town the menu camera flies over: the day's own streets, houses, car park, mall front, river and people,
made from the same builders as the gameplay scene, only for looking at. Nothing here collides, triggers or
walks: the menu needs no physics and no navigation mesh, so every collider and every piece of day logic is
taken off the copies.

A few spots of the town give way to the menu's own stands (the park of the settings tower); the ground reaches further
than the day's, out to the garage in the east and the gate on the road out of town in the south.
"""

from modelgen.catalog import CAR_PARK_CENTRE

from . import districts as D
from . import mall as M
from . import streets as S
from . import water
from .car_park import CAR_RIDE_HEIGHT, car_park
from .pedestrians import pedestrians
from .shared import CAR_PAINT, PARKED_PAINTS
from .widgets import PLANE, mesh, model, obj, tint

# The menu's ground: centre (x, z) and half sizes, wider than the day's so the far views end in grass.
GROUND = ((20.0, -10.0), (150.0, 160.0))
# The road out of town runs south from the South Road under the gate.
ROAD_OUT_TO = -168.0
# Ground-plan rectangles (x0, z0, x1, z1) kept clear of the town's houses and trees for the menu's stands.
CLEAR = [(-50.0, 2.0, -28.0, 30.0),   # the settings tower's park, and the settings view over it
         (-5.0, -36.0, -2.0, -32.0)]  # the lamp right in front of the main menu's camera

# Components that act (collide, trigger, walk, count in the day's rules); a drawn copy has none of them.
_ACTING = {"BoxCollider", "CapsuleCollider", "SphereCollider", "MeshCollider", "RigidBody", "NavAgent",
           "WaterCollider", "DeliveryDestination"}


def still(o):
    """The object and its children without any acting component: a picture of it."""
    if "components" in o:
        o["components"] = [c for c in o["components"] if c["type"] not in _ACTING]
        if not o["components"]:
            del o["components"]
    for child in o.get("children", []):
        still(child)
    return o


def _clear_of_stands(o):
    x, _, z = o.get("position", [0, 0, 0])
    return not any(x0 <= x <= x1 and z0 <= z <= z1 for x0, z0, x1, z1 in CLEAR)


def _thin(group):
    """Drops the group's children that stand on a menu stand."""
    group["children"] = [c for c in group.get("children", []) if _clear_of_stands(c)]
    return group


def ground():
    """The grass either side of the river, as the day's ground is cut."""
    (cx, cz), (hx, hz) = GROUND
    pieces = []
    for name, a, b in (("WestBank", cx - hx, water.RIVER_WEST), ("EastBank", water.RIVER_EAST, cx + hx)):
        pieces.append(obj(name, [mesh(PLANE, "Grass")], position=[(a + b) / 2, 0, cz],
                          scale=[(b - a) / 10, 1, 2 * hz / 10]))
    return obj("Ground", None, pieces)


def road_out():
    """From the South Road's junction south under the town gate and on out of sight, between trees."""
    s = D.Street("RoadOut", "z", S.ROAD_X, ROAD_OUT_TO, D.SOUTH_Z - D.HALF, ())
    trees = []
    for k, z in enumerate(range(int(D.SOUTH_Z) - 14, int(ROAD_OUT_TO), -11)):
        kind = ("tree_round", "tree_pine")[k % 2]
        trees.append(model("TreeW%d" % (k + 1), kind, [S.ROAD_X - D.HALF - 3.0 - (k % 3), 0, z], yaw=k * 53 % 360))
        trees.append(model("TreeE%d" % (k + 1), ("tree_pine", "tree_round")[k % 2],
                           [S.ROAD_X + D.HALF + 3.0 + (k % 2) * 1.5, 0, z - 5], yaw=k * 31 % 360))
    return obj("RoadOut", None, D._tiles(s) + trees)


def street_cars():
    """The player's red car waiting in the main street where the day starts, and cars at the kerbs."""
    from .day_plans import START
    x, z = START
    cars = [model("PlayerCar", "car", [x, CAR_RIDE_HEIGHT, z], children=[tint("Body", CAR_PAINT)])]
    # Parked along the main street's right lane and the riverside, facing the way they drove in.
    kerb_right = S.ROAD_X + D.HALF - 1.3
    kerb_left = S.ROAD_X - D.HALF + 1.3
    spots = [(kerb_right, -26.0, 0), (kerb_right, 24.0, 0), (kerb_left, -8.0, 180), (kerb_left, 30.0, 180),
             (D.RIVERSIDE_X + D.HALF - 1.3, -30.0, 0), (D.RIVERSIDE_X - D.HALF + 1.3, 14.0, 180)]
    for k, (cx, cz, yaw) in enumerate(spots):
        cars.append(model("StreetCar%d" % (k + 1), "car", [cx, CAR_RIDE_HEIGHT, cz], yaw=yaw,
                          children=[tint("Body", PARKED_PAINTS[(k + 2) % len(PARKED_PAINTS)])]))
    return obj("StreetCars", None, cars)


def mall_front():
    """The mall seen from the car park: its hall with the shop front, sign and planters; no shelves, cart or
    counter, which nobody sees from the street."""
    return obj("Mall", None, [M.hall()])


def town():
    """The whole town as the day scene builds it, to look at."""
    city = obj("City", None, [
        ground(),
        *S.street(),
        *car_park(),
        pedestrians(),
        street_cars(),
    ])
    districts = D.districts()
    for group in districts["children"]:
        _thin(group)
    city["children"].append(districts)
    D.clear_greenery(city)
    for group in city["children"]:
        if group.get("name") in ("Greenery", "Furniture"):
            _thin(group)
    (cx, cz), (hx, hz) = GROUND
    river = water.river(((cx, cz), (hx, hz)), [D.BRIDGE_Z])
    river["children"] = [c for c in river["children"] if c["name"] != "Hazard"]
    city["children"] += [river, road_out(), mall_front()]
    assert CAR_PARK_CENTRE[2] < M.FRONT_Z, "the car park lies in front of the mall"
    return still(city)


def materials():
    """The Material objects the town's pieces name, beside the menu's own."""
    from .shared import MATERIALS
    return ([obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]
            + M.materials() + water.materials() + D.materials())
