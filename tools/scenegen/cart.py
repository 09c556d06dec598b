"""The shopping cart: its model, cameras and the points its products fly to.

In the cart's own axes the handle is at +z and Race pushes it along -z, so the cart stands turned
half round (yaw 180) to be pushed from the lobby into the hall. Metres.
"""

from .products import DAYS, NAMES, PRICE, day_picks
from .widgets import obj

CART_PATH = "/Mall/Cart"
CART_PATH_CAMERA = CART_PATH + "/CartCamera"

# Driving: the scene's values of CartController (its own defaults are 2 and 30). A little quicker than
# those, so the hall's aisles do not take minutes; still slow enough to stop at a shelf.
MOVE_SPEED = 3.0       # metres per second
TURN_SPEED = 60.0      # degrees per second
CART_YAW = 180.0

BASKET = (0.72, 0.5, 1.0)          # inside width, height, length
BASKET_FLOOR = 0.38
COLLIDER_SIZE = (0.8, 1.0, 1.3)    # body and handle; what the walking player and the products meet
COLLIDER_CENTRE = (0.0, 0.5, 0.05)
HALF_LENGTH = COLLIDER_SIZE[2] / 2 - COLLIDER_CENTRE[2]   # from the middle to the pushing end (-z)
FLY_TO = (0.0, 0.7, -0.1)          # startPostion: inside the body, so every first flight meets it
SLOTS = [(-0.18, 0.55, -0.3), (0.18, 0.55, -0.3), (-0.18, 0.55, 0.1), (0.18, 0.55, 0.1), (0.0, 0.62, -0.1)]
CART_CAMERA = (0.0, 1.9, 2.3)      # behind the handle and above: the view while pushing
CART_CAMERA_PITCH = 18.0
PRODUCT_CAMERA = (0.0, 1.75, 0.5)  # the close-up camera, at the shopper's eyes; it turns to the product
PRODUCT_CAMERA_FOV = 26.0

# The frame the cart's model is built to (tools/gen_models.py reads them).
HANDLE_Y, HANDLE_Z, HANDLE_HALF = 1.02, 0.62, 0.42
POST_X = 0.33
WHEELS = [(-0.3, -0.42), (0.3, -0.42), (-0.3, 0.42), (0.3, 0.42)]
WHEEL_RADIUS = 0.07


def item_lists():
    """One shopping list per day, each in the order the cart visits its shelves."""
    from .mall import item_path
    from .routes import shopping_order
    lists = []
    for day in range(1, DAYS + 1):
        picks = shopping_order(day_picks(day))
        lists.append({"itemObjects": [item_path(i) for i in picks], "itemPrice": [PRICE[NAMES[i]] for i in picks],
                      "itemName": [NAMES[i] for i in picks]})
    return lists


def cart():
    from .mall import CART_START, INTERIOR_SEEN_THROUGH
    x, z = CART_START
    return obj("Cart", [
        {"type": "RigidBody", "mass": 25, "drag": 4, "angularDrag": 4, "freezeRotation": True},
        {"type": "BoxCollider", "size": list(COLLIDER_SIZE), "center": list(COLLIDER_CENTRE)},
        {"type": "CartController", "itemForDay": item_lists(), "moveSpeed": MOVE_SPEED, "turnSpeed": TURN_SPEED,
         "totalItemPrice_text": "/Canvas/CheckoutDialog/Total/Value",
         "CheckListName": ["/Canvas/CheckoutDialog/Line%d/Name" % (i + 1) for i in range(5)],
         "CheckListPrice": ["/Canvas/CheckoutDialog/Line%d/Price" % (i + 1) for i in range(5)],
         "startPostion": "FlyTo", "endPostion": ["Slot%d" % (i + 1) for i in range(len(SLOTS))],
         "cartCamera": "CartCamera", "ProductCamera": "ProductCamera"},
        # It waits by the entrance, seen through it from across the car park.
        {"type": "DrawnNear", "center": list(COLLIDER_CENTRE), "size": list(COLLIDER_SIZE),
         "distance": INTERIOR_SEEN_THROUGH},
    ], [
        obj("Body", model="cart"),
        obj("FlyTo", position=list(FLY_TO)),
    ] + [obj("Slot%d" % (i + 1), position=list(p)) for i, p in enumerate(SLOTS)] + [
        obj("CartCamera", [{"type": "Camera", "depth": 2}], position=list(CART_CAMERA),
            rotation=[CART_CAMERA_PITCH, 180, 0], active=False),
        obj("ProductCamera", [{"type": "Camera", "depth": 3, "fieldOfView": PRODUCT_CAMERA_FOV}],
            position=list(PRODUCT_CAMERA), rotation=[0, 180, 0], active=False),
    ], tag="cart", position=[x, 0, z], rotation=[0, CART_YAW, 0])
