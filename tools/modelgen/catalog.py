"""Measures the models and the city's scene share: the scene generator reads them from here, so a building's
collider fits its model and the car park's markings fit the parking zone."""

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
