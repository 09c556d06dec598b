"""The shared city of the gameplay scene: ground, streets, buildings, the car park, the mall and the zones."""

from modelgen.catalog import PARKING_ZONE

from .car_park import car_park, zone_marking
from .mall import PRODUCTS
from .pedestrians import pedestrians
from .streets import street
from .widgets import BOX, PLANE, block, mesh, obj, zone

def city():
    shelves = []
    for s in range(3):
        items = []
        for p in range(5):
            name, _ = PRODUCTS[s * 5 + p]
            items.append(obj(name, [mesh(BOX, "Product")], position=[-1.6 + p * 0.8, 1.2, 0], scale=[0.5, 0.5, 0.5]))
        shelves.append(obj("Shelf%d" % (s + 1), [mesh(BOX, "Shelf")], items, tag="cartpoint",
                           position=[-8 + s * 8, 0, 78]))
    parking = zone("ParkingPoint", "ParkingPoint", *PARKING_ZONE)
    parking["children"] = [zone_marking()]
    return obj("City", None, [
        obj("Ground", [mesh(PLANE, "Grass"), {"type": "BoxCollider", "size": [10, 0.02, 10], "center": [0, -0.01, 0],
                                                "walkable": True}], scale=[20, 1, 20]),
        *street(),
        *car_park(),
        pedestrians(),
        obj("Mall", None, [
            block("Hall", [0, 5, 82], [34, 10, 14], "Mall"),
            obj("Shelves", None, shelves),
        ]),
        zone("CarEntryZone", "getIn", [1.2, 1, 6], [3.5, 2, 6]),
        parking,
    ])
