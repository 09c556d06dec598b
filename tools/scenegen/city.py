"""The shared city of the gameplay scene: ground, road, buildings, the mall and the zones."""

from .mall import PRODUCTS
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
    buildings = []
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        buildings.append(block("Building%d" % (i + 1), [side * 16, 5, 8 + (i // 2) * 14], [10, 10, 10], "Building"))
    return obj("City", None, [
        obj("Ground", [mesh(PLANE, "Grass"), {"type": "BoxCollider", "size": [10, 0.02, 10], "center": [0, -0.01, 0],
                                                "walkable": True}], scale=[20, 1, 20]),
        obj("Road", [mesh(BOX, "Road")], position=[3, 0.005, 40], scale=[8, 0.01, 90]),
        obj("Buildings", None, buildings),
        obj("Mall", None, [
            block("Hall", [0, 5, 82], [34, 10, 14], "Mall"),
            obj("Shelves", None, shelves),
        ]),
        zone("ParkingPoint", "ParkingPoint", [3, 1, 52], [8, 3, 26]),
    ])
