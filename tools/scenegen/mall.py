"""The mall: a hall the player walks into from the car park, with five shelves in a row of aisles, the
day's products on them, the cart, the cash counter and the cash machine.

World metres, x right, y up, z away from the city (the car park lies at lower z). The layout is kept in
the named constants below; the models of the building's outside, the shelf units, the desk, the cash
machine, the cart and the products are built to them (tools/gen_models.py reads them), while the
colliders, zones and tags stay here. The mall's objects hang under /Mall; the products under
/Mall/Shelves.
"""

from modelgen.goods import model_name as goods_model
from modelgen.shop import SHELL_DEPTH

from .products import PER_SHELF, PRODUCTS, shelf_of, slot_of, tag_sprite
from .widgets import BOX, mesh, obj

# ---- the hall --------------------------------------------------------------------------------------------
# The walkway from the car park runs along AXIS_X: straight ahead from the car's door when it stands in the
# parking point, through the entrance, past the cash machine and into the cart.
AXIS_X = 1.4
LANE_PITCH = 4.5            # from one aisle's middle to the next
LANES = 6                   # aisles run along z; shelves stand between neighbouring aisles
LANE_X = [AXIS_X + LANE_PITCH * (k - 3) for k in range(LANES)]       # -12.1 ... 10.4
SHELVES = LANES - 1
SHELF_X = [LANE_X[r] + LANE_PITCH / 2 for r in range(SHELVES)]        # -9.85 ... 8.15

WALL = 0.4                  # wall thickness
WALL_HEIGHT = 6.0
INNER_LEFT_X = LANE_X[0] - LANE_PITCH / 2    # inner faces of the side walls
INNER_RIGHT_X = LANE_X[-1] + LANE_PITCH / 2
FRONT_Z = 70.0              # middle of the front wall, which faces the car park
BACK_Z = 98.6               # middle of the back wall, in front of the world's edge (z 99)
ENTRANCE_HALF = 2.5         # the entrance is 5 m wide, centred on AXIS_X
ENTRANCE_HEIGHT = 3.2
# Two planters before the entrance keep cars out (a car meets their flat face as it would a wall); the
# walkway between them is narrower than a car and straight ahead of the parking point.
WALKWAY_HALF = 0.8
PLANTER_Z = FRONT_Z - 1.6          # middle of the planters, in front of the wall
PLANTER_DEPTH, PLANTER_HEIGHT = 1.0, 0.6

# ---- the shelves -----------------------------------------------------------------------------------------
SHELF_START_Z, SHELF_END_Z = 83.0, 95.0
SHELF_LENGTH = SHELF_END_Z - SHELF_START_Z
SHELF_MID_Z = (SHELF_START_Z + SHELF_END_Z) / 2
SHELF_DEPTH = 1.0
SHELF_HEIGHT = 2.1
BOARD_Y = [0.15, 0.7, 1.25, 1.8]   # tops of the shelf boards
BOARD_THICKNESS = 0.04
PRODUCT_BOARD = 2                  # the products of the day stand at eye level, on this board
# A shelf is solid up to below the product board: the cart and the walker bump into it, and a tap on a
# product (a ray from the close-up camera) meets the product, not the shelf around it.
SHELF_SOLID_HEIGHT = 1.1
# Where a shelf's slots are: which face (-1 the left one, towards the lower aisle; +1 the right one) and z.
SLOTS = [(-1, 86.0), (1, 89.0), (-1, 92.0)]
assert len(SLOTS) == PER_SHELF
SLOT_HALF_GAP = 0.65        # the goods on the product board keep this far from a slot, so it stands alone
TAG_SIZE = (0.5, 0.2, 0.02)  # a product's price tag, on the board's edge under it

# The cross aisles, where the cart goes from one aisle to another.
FRONT_AISLE_Z = 80.5
BACK_AISLE_Z = 96.8

# A product's shelf zone lies across its aisle, in front of the product.
ZONE_WIDTH = LANE_PITCH - SHELF_DEPTH - 0.3
ZONE_DEPTH = 2.0
ZONE_HEIGHT = 2.0

# ---- the lobby -------------------------------------------------------------------------------------------
ATM_POS = (AXIS_X - 2.0, 72.6)        # the machine, by the left side of the entrance, facing the walkway
ATM_ZONE = ((AXIS_X - 0.4, 72.6), (2.2, 1.6))   # centre (x, z) and size (x, z): across the walkway
CART_START = (AXIS_X, 78.0)           # the cart waits here, to be pushed into the hall (+z)
COUNTER_X, COUNTER_Z = -6.0, 75.0     # the cash desk
COUNTER_ZONE = ((COUNTER_X, 77.6), (2.4, 2.8))  # in front of the desk; the cart drives in from the hall
DESK_SIZE, DESK_TOP = (3.0, 1.0, 0.9), 1.02     # the desk's cabinet (x, y, z) and the height of its top
MACHINE_SIZE = (0.8, 1.9, 0.7)  # the cash machine's cabinet in its own axes: across its face, up, deep

FLOOR_Y = 0.02      # top of the hall's floor, just above the road under it
PAD_Y = 0.035       # the floor markers of zones lie on the floor

MATERIALS = {
    "MallFloor": [0.82, 0.8, 0.74, 1], "MallWall": [0.93, 0.92, 0.88, 1], "MallTrim": [0.3, 0.55, 0.8, 1],
    "Machine": [0.18, 0.28, 0.45, 1], "Pad": [0.3, 0.85, 0.4, 1], "PayPad": [0.98, 0.7, 0.15, 1],
}
# Materials that show a sprite: the sprite's name is the material's name in lower case.
SIGNS = ["sign_mall", "sign_atm", "sign_pay"] + ["sign_shelf%d" % (r + 1) for r in range(SHELVES)]

# The goods that fill the shelves are soft colours, so the bright product of the day stands out.
STOCK_COLOURS = [(0.82, 0.62, 0.58), (0.6, 0.72, 0.85), (0.88, 0.82, 0.62), (0.64, 0.78, 0.64),
                 (0.86, 0.72, 0.58), (0.74, 0.66, 0.82), (0.9, 0.9, 0.88), (0.7, 0.6, 0.52)]


def materials():
    """The mall's Material objects, for /Materials."""
    out = [obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]
    for name, _, _ in PRODUCTS:
        out.append(obj(tag_material(name), [{"type": "Material", "mainTexture": tag_sprite(name)}]))
    for sign in SIGNS:
        out.append(obj(sign_material(sign), [{"type": "Material", "mainTexture": sign}]))
    return out


def tag_material(name):
    return "Tag" + name


def sign_material(sprite):
    return "".join(part.capitalize() for part in sprite.split("_"))


def box(name, pos, size, material, collide=False, colour=None, rotation=None, tag=None, shadow=True):
    """A box of `size` with its centre at `pos`; solid when `collide`; casting no shadow without `shadow`."""
    components = [mesh(BOX, material)]
    if not shadow:
        components[0]["castShadows"] = False
    if colour:
        components[0].update({"overrideColor": True, "color": list(colour) + [1]})
    if collide:
        components.append({"type": "BoxCollider", "size": [1, 1, 1]})
    o = obj(name, components, position=list(pos), scale=list(size))
    if rotation:
        o["rotation"] = list(rotation)
    if tag:
        o["tag"] = tag
    return o


def sign(name, pos, size, sprite, rotation=None):
    """A flat sign whose sprite reads on its -z face (turn it with `rotation` to face the viewer)."""
    return box(name, pos, size, sign_material(sprite), rotation=rotation)


# ---- the building ---------------------------------------------------------------------------------------

def hall():
    left, right = INNER_LEFT_X - WALL / 2, INNER_RIGHT_X + WALL / 2
    width = right - left + WALL
    mid_x = (left + right) / 2
    depth = BACK_Z - FRONT_Z
    mid_z = (FRONT_Z + BACK_Z) / 2
    door_l, door_r = AXIS_X - ENTRANCE_HALF, AXIS_X + ENTRANCE_HALF
    h = WALL_HEIGHT
    parts = [
        box("Floor", [mid_x, FLOOR_Y / 2, mid_z], [width, FLOOR_Y, depth], "MallFloor"),
        box("BackWall", [mid_x, h / 2, BACK_Z], [width, h, WALL], "MallWall", collide=True),
        box("LeftWall", [left, h / 2, mid_z], [WALL, h, depth], "MallWall", collide=True),
        box("RightWall", [right, h / 2, mid_z], [WALL, h, depth], "MallWall", collide=True),
        # The front wall in three pieces around the entrance.
        box("FrontLeft", [(left - WALL / 2 + door_l) / 2, h / 2, FRONT_Z], [door_l - left + WALL / 2, h, WALL],
            "MallWall", collide=True),
        box("FrontRight", [(door_r + right + WALL / 2) / 2, h / 2, FRONT_Z], [right + WALL / 2 - door_r, h, WALL],
            "MallWall", collide=True),
        box("Lintel", [AXIS_X, (ENTRANCE_HEIGHT + h) / 2, FRONT_Z], [door_r - door_l, h - ENTRANCE_HEIGHT, WALL],
            "MallWall", collide=True),
        # The hall is lit as if the sun came in: under its roof it would be a cave.
        box("Roof", [mid_x, h + 0.15, mid_z], [width + 0.4, 0.3, depth + 0.4], "MallTrim", shadow=False),
        box("Ceiling", [mid_x, h - 0.05, mid_z], [width - WALL, 0.05, depth - WALL], "MallWall", shadow=False),
        sign("Sign", [AXIS_X, ENTRANCE_HEIGHT + 1.3, FRONT_Z - WALL / 2 - SHELL_DEPTH - 0.06], [5.0, 1.4, 0.05],
             "sign_mall"),
        # The outside, round the walls: the shop front facing the car park (it stands turned half round).
        obj("Shell", model="mall_shell", position=[mid_x, 0, mid_z], rotation=[0, 180, 0]),
    ]
    for name, x0, x1 in (("PlanterLeft", door_l - 0.6, AXIS_X - WALKWAY_HALF),
                         ("PlanterRight", AXIS_X + WALKWAY_HALF, door_r + 0.6)):
        parts.append(box(name, [(x0 + x1) / 2, PLANTER_HEIGHT / 2, PLANTER_Z], [x1 - x0, PLANTER_HEIGHT, PLANTER_DEPTH],
                         "Machine", collide=True))
        parts.append(box(name + "Green", [(x0 + x1) / 2, PLANTER_HEIGHT + 0.12, PLANTER_Z],
                         [x1 - x0 - 0.1, 0.25, PLANTER_DEPTH - 0.1], "Pad", colour=(0.25, 0.55, 0.25)))
    return obj("Hall", None, parts)


# ---- the shelves and their products ---------------------------------------------------------------------

def face_x(shelf, side):
    """The x of a shelf's face on `side` (-1 left, +1 right)."""
    return SHELF_X[shelf] + side * SHELF_DEPTH / 2


def face_yaw(side):
    """Turns a sign's readable -z face (and a product's front) towards the aisle on `side`."""
    return 90 if side < 0 else -90


def stock_row(x, z0, z1, y, side, seed):
    """Boxes of goods filling a stretch of a shelf board, as (centre, size, colour) in world metres."""
    out, z, i = [], z0, 0
    while z1 - z > 0.3:
        length = min(1.4 + 0.3 * ((seed + i) % 3), z1 - z)
        height = 0.2 + 0.05 * ((seed * 3 + i) % 4)
        out.append(((x - side * 0.2, y + height / 2, z + length / 2 - 0.05), (0.36, height, length - 0.1),
                    STOCK_COLOURS[(seed * 5 + i * 3) % len(STOCK_COLOURS)]))
        z += length
        i += 1
    return out


def stock_boxes(r):
    """The goods on shelf r, round the day's product slots: decoration, drawn by the shelf's stock model
    (tools/gen_models.py builds it from these boxes), no colliders."""
    boxes = []
    for side in (-1, 1):
        fx = face_x(r, side) - side * 0.05
        for b, y in enumerate(BOARD_Y):
            if b == PRODUCT_BOARD:
                # Leave room for the day's products on this face.
                gaps = sorted(z for s, z in SLOTS if s == side)
                edges = [SHELF_START_Z + 0.1] + [g for z in gaps for g in (z - SLOT_HALF_GAP, z + SLOT_HALF_GAP)] + \
                    [SHELF_END_Z - 0.1]
                for k in range(0, len(edges), 2):
                    boxes += stock_row(fx, edges[k], edges[k + 1], y, side, r + b + k)
            else:
                boxes += stock_row(fx, SHELF_START_Z + 0.1, SHELF_END_Z - 0.1, y, side, r * 2 + b + (side > 0))
    return boxes


def shelf_origin(r):
    """Where shelf r's models stand: the middle of its foot."""
    return (SHELF_X[r], 0.0, SHELF_MID_Z)


def stock_model(r):
    return "shelf_stock_%d" % (r + 1)


def shelf_frame(r):
    """One shelf unit: its model and its goods' model, and its number sign."""
    x = SHELF_X[r]
    parts = [
        obj("Unit", model="shelf_unit", position=list(shelf_origin(r))),
        obj("Stock", model=stock_model(r), position=list(shelf_origin(r))),
        # The shelf's number, back to back so it reads from the lobby and from the back cross aisle.
        sign("Number", [x, SHELF_HEIGHT + 0.55, SHELF_START_Z - 0.05], [0.9, 0.6, 0.02], "sign_shelf%d" % (r + 1)),
        sign("NumberBack", [x, SHELF_HEIGHT + 0.55, SHELF_START_Z - 0.03], [0.9, 0.6, 0.02],
             "sign_shelf%d" % (r + 1), rotation=[0, 180, 0]),
    ]
    collider = {"type": "BoxCollider", "size": [SHELF_DEPTH, SHELF_SOLID_HEIGHT, SHELF_LENGTH],
                "center": [x, SHELF_SOLID_HEIGHT / 2, SHELF_MID_Z]}
    return obj("Frame%d" % (r + 1), [collider], parts)


def product_place(index):
    """World position of a product's middle on its shelf, the side it faces, and its aisle's x."""
    shelf, (side, z) = shelf_of(index), SLOTS[slot_of(index)]
    _, _, size = PRODUCTS[index]
    x = face_x(shelf, side) - side * (size[2] / 2 + 0.06)
    y = BOARD_Y[PRODUCT_BOARD] + size[1] / 2 + 0.01
    lane = LANE_X[shelf] if side < 0 else LANE_X[shelf + 1]
    return (x, y, z), side, lane


def product_zone(index):
    """The shelf zone of a product: centre (x, z) and size (x, z) on the floor."""
    (_, _, z), _, lane = product_place(index)
    return (lane, z), (ZONE_WIDTH, ZONE_DEPTH)


def bob_clip():
    """The product waiting on its shelf bobs a little, so it reads as the one to tap."""
    return {"name": "Bob", "loop": True, "tracks": [
        {"path": "Model", "property": "position", "keys": [[0, 0, 0, 0], [0.6, 0, 0.06, 0], [1.2, 0, 0, 0]]}]}


def product_model(name):
    # A product's front reads on its -z face, as a sign's does; the models face +z, so it is turned round.
    return obj("Model", model=goods_model(name), rotation=[0, 180, 0])


def item_object(index):
    """A product's item object, inactive until its turn: child 0 the close-up camera's aim point, child 1
    the shelf zone (hidden when the cart arrives), then the product and its price tag."""
    name, _, size = PRODUCTS[index]
    (x, y, z), side, lane = product_place(index)
    zone_y = ZONE_HEIGHT / 2
    zone = obj("ShelfZone", [{"type": "BoxCollider", "size": [ZONE_WIDTH, ZONE_HEIGHT, ZONE_DEPTH],
                              "isTrigger": True}],
               [box("Pad", [0, PAD_Y - zone_y, 0], [ZONE_WIDTH - 0.4, 0.01, ZONE_DEPTH - 0.4], "Pad")],
               tag="cartpoint", position=[lane - x, zone_y - y, 0])
    product = obj(name, [{"type": "BoxCollider", "size": list(size), "isTrigger": True},
                         {"type": "Animation", "clips": [bob_clip()]},
                         {"type": "ProductScript"}],
                  [product_model(name)], rotation=[0, face_yaw(side), 0])
    tag_y = BOARD_Y[PRODUCT_BOARD] - BOARD_THICKNESS - TAG_SIZE[1] / 2 + 0.02
    price_tag = box("PriceTag", [face_x(shelf_of(index), side) - side * 0.015 - x, tag_y - y, 0], list(TAG_SIZE),
                    tag_material(name), rotation=[0, face_yaw(side), 0])
    return obj("Item" + name, None, [obj("AimPoint", position=[0, -0.06, 0]), zone, product, price_tag],
               position=[x, y, z], active=False)


def item_path(index):
    return "/Mall/Shelves/Item" + PRODUCTS[index][0]


# The hall's furniture is drawn only from this near the hall: from the street its walls hide it anyway.
INTERIOR_SEEN_FROM = 30.0
# In front of the entrance it shows through the open door from farther out: across the whole car park.
# Beyond this the door is a few dozen pixels wide, and the street's view (the start of the day) need
# not draw the hall.
INTERIOR_SEEN_THROUGH = 60.0


def interior():
    """The DrawnNear that keeps a piece of the hall's inside undrawn from afar."""
    left, right = INNER_LEFT_X, INNER_RIGHT_X
    return {"type": "DrawnNear", "center": [(left + right) / 2, WALL_HEIGHT / 2, (FRONT_Z + BACK_Z) / 2],
            "size": [right - left, WALL_HEIGHT, BACK_Z - FRONT_Z], "distance": INTERIOR_SEEN_FROM,
            "entrance": [AXIS_X, ENTRANCE_HEIGHT / 2, FRONT_Z - WALL / 2], "entranceFacing": [0, 0, -1],
            "seenThroughFrom": INTERIOR_SEEN_THROUGH}


def shelves():
    children = [shelf_frame(r) for r in range(SHELVES)]
    children += [item_object(i) for i in range(len(PRODUCTS))]
    return obj("Shelves", [interior()], children)


# ---- the lobby: cash machine and cash counter ---------------------------------------------------------------

def cash_machine():
    (zx, zz), (zw, zd) = ATM_ZONE
    mx, mz = ATM_POS
    return obj("CashMachine", [interior()], [
        # Turned a quarter round, its face (+z of the model) looks along +x at the walkway.
        obj("Body", [{"type": "BoxCollider", "size": list(MACHINE_SIZE), "center": [0, MACHINE_SIZE[1] / 2, 0]}],
            model="cash_machine", position=[mx, 0, mz], rotation=[0, 90, 0]),
        sign("Screen", [mx + MACHINE_SIZE[2] / 2 + 0.01, 1.35, mz], [0.6, 0.4, 0.02], "sign_atm",
             rotation=[0, -90, 0]),
        obj("AtmZone", [{"type": "BoxCollider", "size": [zw, 2.0, zd], "isTrigger": True}],
            [box("Pad", [0, PAD_Y - 1.0, 0], [zw - 0.3, 0.01, zd - 0.3], "Machine")],
            tag="atm", position=[zx, 1.0, zz]),
    ])


def cash_desk():
    """The desk and the cashier behind it: always there. The counter's zone is cash_counter()."""
    x, z = COUNTER_X, COUNTER_Z
    return obj("CashDesk", [interior()], [
        obj("Desk", [{"type": "BoxCollider", "size": list(DESK_SIZE), "center": [0, DESK_SIZE[1] / 2, 0]}],
            model="cash_desk", position=[x, 0, z]),
        # The cashier behind it, facing the customer.
        {"prefab": "Figure", "name": "Cashier", "model": "person_c", "position": [x - 0.4, 0.0, z - 0.9]},
        sign("Sign", [x, 2.8, z - 0.1], [1.6, 0.6, 0.04], "sign_pay", rotation=[0, 180, 0]),
    ])


def cash_counter():
    """The counter's zone, tagged "cashCounter": inactive until the fifth product is in the cart."""
    (zx, zz), (zw, zd) = COUNTER_ZONE
    return obj("CashCounter", [{"type": "BoxCollider", "size": [zw, 2.0, zd], "isTrigger": True}],
               [box("Pad", [0, PAD_Y - 1.0, 0], [zw - 0.3, 0.01, zd - 0.3], "PayPad")],
               tag="cashCounter", position=[zx, 1.0, zz], active=False)


def mall():
    from .cart import cart  # the cart is built in its own module; it waits in the lobby
    return obj("Mall", None, [hall(), shelves(), cash_machine(), cash_desk(), cash_counter(), cart()])


from .cart import CART_PATH  # noqa: E402  (one home for the path)
COUNTER_PATH = "/Mall/CashCounter"
