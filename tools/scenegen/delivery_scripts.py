"""Scripted drives of the delivery days: the pads a player holds to take the day's ride along its route to
the doorstep. Each stretch is a `drive` step, which keeps the ride on the line of its road by eye (it aims a
little ahead on the line and steers to it) and holds its speed in a band; a stretch ends level with its end,
a little before a corner, so the turn onto the next road begins there.
"""

from collections import namedtuple

from .day_plans import legs
from .rides import BICYCLES, CARS, MOTORBIKES, VANS
from .vehicles import controls_path, path_of

# How a kind of ride is driven: its object, its pads (stop "-" when it has none to slow down with), the
# speed on a straight and through a corner, and the steps that bring it to a stand.
Driver = namedtuple("Driver", "vehicle go stop left right cruise corner halt")

TURN_IN = 6.0      # metres before a corner at which the ride turns onto the next road
SLOW_FOR = 22.0    # metres before a corner (or the doorstep) at which it slows to its corner speed
STRAIGHTEN = 10.0  # metres after a corner driven at the corner speed, until it points down the road
ARRIVE_SHORT = 1.0  # metres before the doorstep's middle at which it brakes
ARRIVE_SPEED = 4.0


# Speeds on a straight and through a corner, m/s: the bicycle tops out near 7.
SPEEDS = {CARS: (12.0, 6.0), VANS: (11.0, 5.5), MOTORBIKES: (12.0, 6.0), BICYCLES: (6.5, 5.0)}


def driver(r):
    """How ride r is driven along a route."""
    vehicle, pads = path_of(r)[1:], controls_path(r)[1:]
    cruise, corner = SPEEDS[r.kind]
    if r.kind == BICYCLES:
        # No brake of its own: reverse with the pedal held brakes it to a stop.
        halt = ["press %s/Race" % pads, "press %s/Reverse" % pads, "until still %s 6" % vehicle,
                "release %s/Reverse" % pads, "release %s/Race" % pads]
        return Driver(vehicle, pads + "/Race", "-", pads + "/Left", pads + "/Right", cruise, corner, halt)
    halt = ["press %s/Brake" % pads, "until still %s 6" % vehicle, "release %s/Brake" % pads]
    return Driver(vehicle, pads + "/Accelerate", pads + "/Brake", pads + "/Left", pads + "/Right", cruise, corner,
                  halt)


def _step(d, a, b, speed, seconds=30):
    return "drive %s %s %s %s %s %.2f %.2f %.2f %.2f %.1f %d" % (
        d.vehicle, d.go, d.stop, d.left, d.right, a[0], a[1], b[0], b[1], speed, seconds)


def _towards(a, b, metres_before_b):
    """The point on a to b that lies `metres_before_b` short of b (never behind a)."""
    length = abs(b[0] - a[0]) + abs(b[1] - a[1])
    f = max(0.0, length - metres_before_b) / length
    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)


def drive(d, route, stand=True):
    """Steps from a standstill at route[0], facing along the first leg, to a stand on route[-1]; or, with
    stand False, on at cruising speed through route[-1] with the pads let go there."""
    steps = []
    pieces = legs(route)
    for k, (a, b) in enumerate(pieces):
        last = k == len(pieces) - 1
        halts = last and stand
        end = _towards(a, b, (ARRIVE_SHORT if stand else 0.0) if last else TURN_IN)
        slow = _towards(a, b, SLOW_FOR) if halts or not last else end
        steps.append("# %s %.0f, %.0f" % ("to the doorstep at" if halts else "to the corner at" if not last
                                           else "on through", b[0], b[1]))
        if k > 0:
            out = _towards(b, a, STRAIGHTEN)
            steps.append(_step(d, a, out, d.corner))
        if slow != a:
            steps.append(_step(d, a, slow, d.cruise))
        if slow != end:
            steps.append(_step(d, a, end, ARRIVE_SPEED if last else d.corner))
    return steps + (["# brake to a stand on the doorstep"] + d.halt if stand else [])
