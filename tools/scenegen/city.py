"""The shared city of the gameplay scene: ground, road, buildings and the parking zone. The mall that
stands at the end of the road is built by mall.py."""

from .widgets import BOX, PLANE, block, mesh, obj, zone

# The mall's parking zone: centre and size.
PARKING_ZONE = ([3, 1, 52], [8, 3, 26])


def city():
    buildings = []
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        buildings.append(block("Building%d" % (i + 1), [side * 16, 5, 8 + (i // 2) * 14], [10, 10, 10], "Building"))
    return obj("City", None, [
        obj("Ground", [mesh(PLANE, "Grass"), {"type": "BoxCollider", "size": [10, 0.02, 10], "center": [0, -0.01, 0],
                                                "walkable": True}], scale=[20, 1, 20]),
        obj("Road", [mesh(BOX, "Road")], position=[3, 0.005, 40], scale=[8, 0.01, 90]),
        obj("Buildings", None, buildings),
        zone("ParkingPoint", "ParkingPoint", *PARKING_ZONE),
    ])
