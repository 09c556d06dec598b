"""What each of the ten days holds in its level object, as its objective promises: the days that shop go to
the mall; the days that deliver take the order to a customer's doorstep, along a checkpoint chain with the
guide arrow on the vehicle and arrow signs at the turns; the days whose objective asks for speed ("on
time", "hurry", "as fast as you can") run the day's timer.

A delivery's route is the corners of its way from the vehicle's start, the last being the doorstep; every
leg runs along x or z. Gates stand across the road at places along the legs, signs at the turns.
"""

from collections import namedtuple

from . import deliveries as L
from . import districts as D
from .rides import BICYCLES, CARS, MOTORBIKES, VANS
from .streets import ROAD_X
from .widgets import model, obj, tint

START = (3.2, 8.0)                    # where the day's vehicle waits, facing north
MAIN_LANE = START[0]
TURN_NORTH = (MAIN_LANE, D.WEST_Z)    # the end of the main street, where the way west begins

# gates: (leg, metres from the leg's start); parked: metres before the doorstep (negative: past it) at which
# cars stand at the kerb on the door's side, along the last leg.
Delivery = namedtuple("Delivery", "route gates parked", defaults=[()])
# The objective each day answers is the day table's (game/foundation/LevelConstants.h); timed are the days it
# asks to be on time, to hurry, to drive as fast as you can.
Day = namedtuple("Day", "number delivery timed")

# A doorstep lies on the customer's side of the road: the route ends on the road's middle beside it.
RIVERSIDE_DOOR = (D.RIVERSIDE_X, -12.0)     # the house in RiversideSouth at -12
BANK_DOOR_NORTH = (D.BANK_X, 21.5)          # the wide house in BankNorth at 20 (its door right of middle)
BANK_DOOR_SOUTH = (D.BANK_X, -20.0)
SOUTH_DOOR_WEST = (-29.5, D.SOUTH_Z)        # the house on the South Road's north side at -29.5
SOUTH_DOOR_EAST = (30.0, D.SOUTH_Z)         # the house on its south side at 30
MAIN_DOOR_SOUTH = (ROAD_X, -33.5)           # the main street's first house on the east side

WEST = [START, TURN_NORTH, (D.RIVERSIDE_X, D.WEST_Z)]

DAYS = [
    Day(1, None, False),
    Day(2, Delivery(WEST + [RIVERSIDE_DOOR], [(0, 20), (1, 25), (2, 22)]), True),
    Day(3, Delivery(WEST + [(D.RIVERSIDE_X, D.BRIDGE_Z), (D.BANK_X, D.BRIDGE_Z), BANK_DOOR_NORTH],
                    [(0, 20), (1, 22), (2, 20), (3, 16), (4, 8)]), True),
    Day(4, Delivery(WEST + [(D.RIVERSIDE_X, D.BRIDGE_Z), (D.BANK_X, D.BRIDGE_Z), BANK_DOOR_SOUTH],
                    [(0, 20), (1, 18), (2, 24), (3, 14), (4, 10)]), False),
    Day(5, None, False),
    Day(6, Delivery(WEST + [(D.RIVERSIDE_X, D.SOUTH_Z), SOUTH_DOOR_WEST], [(0, 20), (1, 20), (2, 30), (2, 62)]), False),
    # Parked cars to pass along the riverside, and the doorstep between two of them: parking skills.
    Day(7, Delivery(WEST + [RIVERSIDE_DOOR], [(0, 20), (1, 10), (2, 30)], (36.0, 22.0, 7.5, -7.5)), False),
    Day(8, Delivery(WEST + [(D.RIVERSIDE_X, D.SOUTH_Z), SOUTH_DOOR_EAST],
                    [(0, 20), (1, 22), (2, 40), (2, 70), (3, 30), (3, 62)]), True),
    Day(9, None, False),
    Day(10, Delivery(WEST + [(D.RIVERSIDE_X, D.SOUTH_Z), (ROAD_X, D.SOUTH_Z), MAIN_DOOR_SOUTH],
                     [(0, 20), (1, 20), (2, 53), (2, 75), (3, 24), (3, 44)]), False),
]


def day(n):
    return DAYS[n - 1]


def legs(route):
    return list(zip(route, route[1:]))


def turn_of(h_in, h_out):
    """-1 for a left turn, 1 for a right one."""
    return 1 if (h_out - h_in) % 360 == 90 else -1


def _gates(d, path):
    out = []
    for k, (leg, along) in enumerate(d.gates):
        a, b = legs(d.route)[leg]
        h = L.heading_of(a, b)
        span = abs(b[0] - a[0]) + abs(b[1] - a[1])
        assert 0 < along < span, "a gate must stand on its leg"
        f = along / span
        at = (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)
        out.append(L.checkpoint("Gate%d" % (k + 1), at, h, D.ROAD_WIDTH + 1.0))
    return out


def _signs(d):
    """A sign at every turn, beyond it where the driver coming up to it looks."""
    out = []
    route = d.route
    for k in range(1, len(route) - 1):
        h_in, h_out = L.heading_of(route[k - 1], route[k]), L.heading_of(route[k], route[k + 1])
        turn = turn_of(h_in, h_out)
        x, z = route[k]
        # Ahead of the driver, past the far side of the crossing road, and a little to the outside.
        ahead = D.HALF + 2.5
        dx, dz = {0: (0, 1), 90: (1, 0), 180: (0, -1), 270: (-1, 0)}[round(h_in) % 360]
        side = -turn * 2.0  # towards the outside of the turn (the driver's other hand)
        at = (x + dx * ahead + dz * side, z + dz * ahead - dx * side)
        out.append(L.arrow_sign("Sign%d" % k, at, (h_in + 180) % 360, turn))
    return out


# Which side of the road each door is on, seen along x and z: the doorstep lies on that lane.
DOOR_SIDES = {RIVERSIDE_DOOR: (1, 0), BANK_DOOR_NORTH: (-1, 0), BANK_DOOR_SOUTH: (-1, 0), SOUTH_DOOR_WEST: (0, 1),
              SOUTH_DOOR_EAST: (0, -1), MAIN_DOOR_SOUTH: (1, 0)}
DOORSTEP_OFFSET = 1.5


def doorstep_at(door):
    sx, sz = DOOR_SIDES[door]
    return (door[0] + sx * DOORSTEP_OFFSET, door[1] + sz * DOORSTEP_OFFSET)


KERB_CAR_INSET = 1.3   # metres from the road's edge to a parked car's middle
CAR_RIDE_HEIGHT = 0.58
PARKED_PAINTS = [(0.2, 0.45, 0.85, 1), (0.95, 0.78, 0.2, 1), (0.25, 0.6, 0.35, 1), (0.9, 0.9, 0.92, 1)]


def _parked(d):
    """Cars at the kerb on the door's side of the last leg, facing along it."""
    a, b = d.route[-2], d.route[-1]
    h = L.heading_of(a, b)
    sx, sz = DOOR_SIDES[b]
    side = D.HALF - KERB_CAR_INSET
    ux, uz = (b[0] - a[0]), (b[1] - a[1])
    n = abs(ux) + abs(uz)
    ux, uz = ux / n, uz / n
    cars = []
    for k, before in enumerate(d.parked):
        x, z = b[0] - ux * before + sx * side, b[1] - uz * before + sz * side
        cars.append(model("Parked%d" % (k + 1), "car", [x, CAR_RIDE_HEIGHT, z], yaw=h,
                          components=[{"type": "BoxCollider", "size": [1.8, 1.4, 4.2], "center": [0, 0.2, 0]}],
                          children=[tint("Body", PARKED_PAINTS[k % len(PARKED_PAINTS)])]))
    return obj("ParkedCars", None, cars)


def delivery_content(d, path):
    route = d.route
    last_h = L.heading_of(route[-2], route[-1])
    children = [
        L.doorstep("Doorstep", doorstep_at(route[-1]), last_h),
        L.chain(path, _gates(d, path)),
        obj("Signs", None, _signs(d)),
        L.guide_arrow(),
    ]
    if d.parked:
        children.append(_parked(d))
    return children


# Where the guide arrow floats on each kind of ride (metres up, metres ahead), below its camera's eye so
# the camera sees the arrow's face: over a car's or van's roof, ahead of a rider.
ARROW_PLACE = {CARS: (2.5, 0.0), VANS: (3.3, 0.0), MOTORBIKES: (1.3, 2.8), BICYCLES: (1.3, 2.8)}


def level_object(n, kind):
    """Day n's level object, for a day played on a ride of that kind."""
    d = day(n)
    path = "/LevelsObject/Day%d" % n
    children, route = [], {"type": "DayRoute"}
    if d.delivery:
        children = delivery_content(d.delivery, path)
        up, ahead = ARROW_PLACE[kind]
        route.update({"destination": path + "/Doorstep", "guideArrow": path + "/GuideArrow", "arrowHeight": up,
                      "arrowAhead": ahead})
    if d.timed:
        children.append(L.timer())
    return obj("Day%d" % n, [route], children, active=False)
