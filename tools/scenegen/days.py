"""The ten days of the gameplay scene: the day objects it activates one of, and the ride each day is
played with (a ride number of rides.py). The day selection's pictures and the objectives follow this table:
day 3 is ridden on the bicycle with the two-wheeler panel, day 5 on the motorbike, day 6 in the van and
day 9 flown in the volocopter; the others take the car."""

from .rides import ride
from .vehicles import day_ride
from .widgets import CYLINDER, mesh, obj

DAY_RIDES = {1: 6, 2: 6, 3: 1, 4: 6, 5: 4, 6: 10, 7: 6, 8: 6, 9: 12, 10: 6}
DAYS = 10


def rides_in_play():
    """Each ride some day takes, once, in ride order."""
    return [ride(n) for n in sorted(set(DAY_RIDES.values()))]


def day_rides():
    """The DayRides component of the scene's registry."""
    return {"type": "DayRides", "registry": "/GameManager", "objectiveBody": "/Canvas/ObjectiveDialog/Body",
            "days": [day_ride(ride(DAY_RIDES[d])) for d in range(1, DAYS + 1)]}


def day_objects():
    days = []
    for d in range(1, DAYS + 1):
        # Day 1 is built out in the shared city; the other days mark their place for their own content.
        days.append(obj("Day%d" % d, None, [obj("Sign", [mesh(CYLINDER, "Zone")], position=[-2, 1, 2],
                                                scale=[0.2, 1, 0.2])], active=False))
    return obj("LevelsObject", None, days)
