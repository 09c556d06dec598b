"""The shared city of the gameplay scene: ground, streets, buildings, the car park, people and the parking
zone. The mall that stands at the end of the car park is built by mall.py."""

from modelgen.catalog import PARKING_ZONE

from .car_park import car_park, zone_marking
from .pedestrians import pedestrians
from .streets import street
from .widgets import PLANE, mesh, obj, zone

def city():
    parking = zone("ParkingPoint", "ParkingPoint", *PARKING_ZONE)
    parking["children"] = [zone_marking()]
    return obj("City", None, [
        obj("Ground", [mesh(PLANE, "Grass"), {"type": "BoxCollider", "size": [10, 0.02, 10], "center": [0, -0.01, 0],
                                                "walkable": True}], scale=[20, 1, 20]),
        *street(),
        *car_park(),
        pedestrians(),
        parking,
    ])
