"""The car park in front of the mall: its marked bays, a few parked cars and the outline of the parking
zone, which goes with the zone when the day is done with it."""

from modelgen.catalog import CAR_PARK_CENTRE, car_park_bay_z, car_park_rows

from .shared import PARKED_PAINTS
from .widgets import model, obj, tint

# Wheels touch the ground with the car's origin this high (the car model's own measure).
CAR_RIDE_HEIGHT = 0.58
# (row, bay) of the bays that hold a parked car; rows as car_park_rows() lists them.
PARKED = [(0, 1), (0, 6), (2, 2), (2, 5), (1, 3), (3, 7)]


def parked_cars():
    rows = car_park_rows()
    bays, _ = car_park_bay_z()
    cx, _, cz = CAR_PARK_CENTRE
    cars = []
    for i, (row, bay) in enumerate(PARKED):
        side, inner, outer = rows[row]
        x = cx + side * (inner + outer) / 2
        cars.append(model("Parked%d" % (i + 1), "car", [x, CAR_RIDE_HEIGHT, cz + bays[bay]], yaw=90 * side,
                          components=[{"type": "BoxCollider", "size": [1.8, 1.4, 4.2], "center": [0, 0.2, 0]}],
                          children=[tint("Body", PARKED_PAINTS[i % len(PARKED_PAINTS)])]))
    return obj("ParkedCars", None, cars)


def car_park():
    return [model("CarPark", "car_park", list(CAR_PARK_CENTRE)), parked_cars()]


def zone_marking():
    """The parking zone's painted outline, a child of the zone."""
    return model("Marking", "parking_marker", [0, 0, 0])
