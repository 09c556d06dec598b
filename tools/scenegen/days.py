"""The ten days of the gameplay scene: the day objects it activates one of, and the ride each day is
played with (a ride number of rides.py). The day selection's pictures and the objectives follow this table:
day 3 is ridden on the bicycle with the two-wheeler panel, day 5 on the motorbike, day 6 in the van and
day 9 flown in the volocopter; the others take the car. What each day's object holds is in day_plans.py."""

from . import day_plans
from .rides import BICYCLES, CARS, MOTORBIKES, VANS, ride
from .vehicles import day_ride
from .widgets import obj

DAY_RIDES = {1: 6, 2: 6, 3: 1, 4: 6, 5: 4, 6: 10, 7: 6, 8: 6, 9: 12, 10: 6}
DAYS = 10


def rides_in_play():
    """Each ride some day takes, once, in ride order."""
    return [ride(n) for n in sorted(set(DAY_RIDES.values()))]


# How a delivery day's objective says to take its ride to the customer.
DELIVERY_GO = {CARS: "Drive", VANS: "Drive the van", MOTORBIKES: "Ride the motorbike", BICYCLES: "Pedal the bicycle"}


def objective(d):
    """What the objective dialog tells the player to do on day d."""
    r = ride(DAY_RIDES[d])
    plan = day_plans.day(d)
    if not plan.delivery:
        return day_ride(r)["objective"]
    return "%s the order to the customer's door: follow the arrow through the gates and stop on the green pad%s." % (
        DELIVERY_GO[r.kind], " before the time runs out" if plan.timed else "")


def day_rides():
    """The DayRides component of the scene's registry."""
    return {"type": "DayRides", "registry": "/GameManager", "objectiveBody": "/Canvas/ObjectiveDialog/Body",
            "days": [dict(day_ride(ride(DAY_RIDES[d])), objective=objective(d)) for d in range(1, DAYS + 1)]}


def day_objects():
    return obj("LevelsObject", None, [day_plans.level_object(d.number, ride(DAY_RIDES[d.number]).kind)
                                      for d in day_plans.DAYS])
