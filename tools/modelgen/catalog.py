"""Measures the models and the city's scene share: the scene generator reads them from here, so a building's
collider fits its model and the car park's markings fit the parking zone."""
import json
import os

# Street pieces are tiles of this length along z.
TILE = 10.0
ROAD_WIDTH = 8.0
PAVEMENT_WIDTH = 3.0
KERB_HEIGHT = 0.14
PAVEMENT_HEIGHT = 0.1

# Facade cells are this wide and a storey this high (metres).
CELL_WIDTH = 3.0
STOREY = 3.0

# Buildings: (model, columns across the front, columns deep, storeys, wall colour row of the atlas).
BUILDINGS = [
    ("building_a", 3, 3, 2, 0),
    ("building_b", 4, 3, 4, 1),
    ("building_c", 3, 3, 6, 3),
    ("building_d", 3, 3, 3, 2),
    ("building_e", 4, 3, 5, 4),
    ("building_f", 3, 3, 8, 5),
]


def building_size(model):
    for name, across, deep, storeys, _ in BUILDINGS:
        if name == model:
            return (across * CELL_WIDTH, storeys * STOREY, deep * CELL_WIDTH)
    raise KeyError(model)


# The mall's parking zone (centre, size) and the car park around it, in the gameplay scene's axes. The
# car park's central aisle is the parking zone's width and lies under it.
PARKING_ZONE = ((3.0, 1.0, 52.0), (8.0, 3.0, 26.0))
# It runs from the end of the road (z 40) to the mall's front (z 70).
CAR_PARK_CENTRE = (3.0, 0.0, 54.75)
CAR_PARK_SIZE = (36.0, 29.5)  # x, z
CAR_PARK_AISLE = 8.0
BAY = (2.5, 5.0)  # width along the row, depth


def car_park_rows():
    """The rows of bays in the car park's own axes: (side, inner x, outer x) with x measured out from the
    centre, two a side: one on the central aisle, one against the edge with a narrow aisle between."""
    half = CAR_PARK_SIZE[0] / 2
    aisle = CAR_PARK_AISLE / 2
    depth = BAY[1]
    rows = []
    for side in (1, -1):
        rows.append((side, aisle, aisle + depth))
        rows.append((side, half - depth, half))
    return rows


def car_park_bay_z():
    """z of each bay's centre along a row, and of the lines between them."""
    count = int((CAR_PARK_SIZE[1] - 4) // BAY[0])
    first = -count * BAY[0] / 2
    lines = [first + i * BAY[0] for i in range(count + 1)]
    return [z + BAY[0] / 2 for z in lines[:-1]], lines


# ---- rides -------------------------------------------------------------------------------------------
# A ride's origin is where its physics body's origin is (as the car's), which rides on its springs above
# the ground by the rays' reach (rest length and wheel radius) less what four springs give under the
# weight, all from its kind's prefab. A volocopter's body stands on its skids. Ride keys are the model names.
_PREFABS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets",
                        "prefabs")
GRAVITY = 9.81
RIDE_PREFAB = {"city_bike": "Bicycle", "trail_bike": "Bicycle", "scooter": "Motorbike",
               "delivery_bike": "Motorbike", "sport_bike": "Motorbike", "car": "Car", "sedan": "Car",
               "pickup": "Car", "coupe": "Car", "panel_van": "Van", "box_van": "Van", "sky_taxi": "Volocopter",
               "sky_hopper": "Volocopter"}


def ride_height(prefab):
    with open(os.path.join(_PREFABS, prefab + ".json")) as f:
        components = json.load(f)["components"]
    for c in components:
        if c["type"] in ("CarController", "MotorbikeController", "BicycleController"):
            return (c.get("suspensionRestLength", 0.3) + c.get("wheelRadius", 0.4) -
                    GRAVITY / (4 * c.get("suspensionStiffness", 20.0)))
    return 0.0


RIDE_GROUND = {key: -ride_height(prefab) for key, prefab in RIDE_PREFAB.items()}
# The walking player gets out beside the ride's left side, on the ground: 1.8 m left of the ride, as
# from the car, which puts a ride that came up the street on the mall's walkway.
RIDE_GET_OUT = {key: (-1.8, RIDE_GROUND[key] + 0.18, 0.0) for key in RIDE_PREFAB}
# The volocopters' rotor nodes, which spin.
ROTORS = {"sky_taxi": 9, "sky_hopper": 4}
# Where a two-wheeler's rider sits, holds on and rests the feet: (height over the ground, z) of the saddle's
# top, the handlebar's grips and the pedals or footrests. The models are built round them and the scene
# seats the rider figure on them.
RIDER_PLACES = {
    "city_bike": {"saddle": (1.11, -0.18), "bar": (1.18, 0.29), "feet": (0.36, 0.0)},
    "trail_bike": {"saddle": (1.13, -0.2), "bar": (1.2, 0.32), "feet": (0.38, 0.01)},
    "scooter": {"saddle": (0.83, -0.42), "bar": (1.13, 0.62), "feet": (0.34, 0.05)},
    "delivery_bike": {"saddle": (0.91, -0.28), "bar": (1.08, 0.58), "feet": (0.45, 0.0)},
    "sport_bike": {"saddle": (0.94, -0.36), "bar": (0.96, 0.46), "feet": (0.55, -0.12)},
}
