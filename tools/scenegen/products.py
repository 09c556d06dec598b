"""The mall's products and the ten days' shopping lists.

Each product is drawn from a few coloured primitives under a "Model" child, so shape and colour tell
them apart on the shelf; its price tag (a sprite drawn by tools/gen_sprites.py) stands under it.
Sizes are in metres, a little larger than life so they read from the cart.
"""

from .widgets import BOX, CAPSULE, CYLINDER, SPHERE

WHITE, CREAM = (0.96, 0.96, 0.94), (0.95, 0.9, 0.75)
RED, GREEN, BLUE = (0.85, 0.15, 0.12), (0.2, 0.6, 0.25), (0.2, 0.4, 0.85)
YELLOW, ORANGE, BROWN = (0.98, 0.82, 0.2), (0.98, 0.55, 0.12), (0.45, 0.28, 0.15)
DARK, PINK, SILVER = (0.12, 0.12, 0.14), (0.95, 0.5, 0.65), (0.75, 0.77, 0.8)


def p(shape, pos, scale, colour, rotation=None):
    """One coloured primitive of a product's model: (shape, position, scale, colour[, rotation])."""
    return (shape, pos, scale, colour, rotation)


# name, price, the size of its trigger volume (what a tap hits), and its model's parts.
# Products stand on their shelf board: the model's origin is the middle of the product.
PRODUCTS = [
    ("Milk", 40, (0.26, 0.42, 0.26), [
        p(BOX, (0, -0.02, 0), (0.24, 0.34, 0.24), WHITE),
        p(BOX, (0, 0.0, 0), (0.245, 0.1, 0.245), BLUE),            # the carton's band
        p(BOX, (0, 0.18, 0), (0.24, 0.05, 0.12), WHITE, (45, 0, 0)),
        p(CYLINDER, (0.06, 0.2, 0), (0.06, 0.02, 0.06), RED)]),    # the cap
    ("Rice", 70, (0.34, 0.42, 0.26), [
        p(CAPSULE, (0, 0, 0), (0.3, 0.2, 0.22), WHITE),             # a sack
        p(CYLINDER, (0, 0.0, 0), (0.31, 0.04, 0.23), GREEN)]),
    ("Pasta", 45, (0.3, 0.42, 0.16), [
        p(BOX, (0, 0, 0), (0.28, 0.4, 0.12), BLUE),
        p(BOX, (0, 0.02, -0.062), (0.16, 0.22, 0.01), YELLOW)]),   # the window on the packet
    ("Bread", 30, (0.42, 0.26, 0.26), [
        p(CAPSULE, (0, 0, 0), (0.24, 0.2, 0.24), (0.8, 0.55, 0.28), (0, 0, 90)),  # a loaf lying down
        p(BOX, (0, 0.08, 0), (0.04, 0.06, 0.22), (0.65, 0.4, 0.18))]),
    ("Coffee", 150, (0.26, 0.36, 0.26), [
        p(CYLINDER, (0, -0.02, 0), (0.24, 0.15, 0.24), BROWN),
        p(CYLINDER, (0, 0.15, 0), (0.25, 0.025, 0.25), DARK),
        p(CYLINDER, (0, -0.02, 0), (0.245, 0.05, 0.245), ORANGE)]),
    ("Honey", 130, (0.26, 0.34, 0.26), [
        p(SPHERE, (0, -0.03, 0), (0.25, 0.26, 0.25), (0.95, 0.65, 0.1)),
        p(CYLINDER, (0, 0.12, 0), (0.16, 0.03, 0.16), BROWN)]),
    ("Eggs", 50, (0.38, 0.2, 0.26), [
        p(BOX, (0, -0.05, 0), (0.36, 0.08, 0.24), (0.75, 0.65, 0.5)),   # the tray
        p(SPHERE, (-0.11, 0.03, -0.05), (0.1, 0.13, 0.1), CREAM), p(SPHERE, (0, 0.03, -0.05), (0.1, 0.13, 0.1), CREAM),
        p(SPHERE, (0.11, 0.03, -0.05), (0.1, 0.13, 0.1), CREAM), p(SPHERE, (-0.11, 0.03, 0.06), (0.1, 0.13, 0.1), CREAM),
        p(SPHERE, (0, 0.03, 0.06), (0.1, 0.13, 0.1), CREAM), p(SPHERE, (0.11, 0.03, 0.06), (0.1, 0.13, 0.1), CREAM)]),
    ("Tea", 90, (0.3, 0.24, 0.2), [
        p(BOX, (0, 0, 0), (0.28, 0.22, 0.18), GREEN),
        p(BOX, (0, 0.0, -0.092), (0.2, 0.08, 0.01), WHITE)]),
    ("Yogurt", 35, (0.34, 0.2, 0.18), [
        p(CYLINDER, (-0.08, -0.02, 0), (0.14, 0.07, 0.14), WHITE), p(CYLINDER, (0.08, -0.02, 0), (0.14, 0.07, 0.14), WHITE),
        p(CYLINDER, (-0.08, 0.055, 0), (0.15, 0.01, 0.15), PINK), p(CYLINDER, (0.08, 0.055, 0), (0.15, 0.01, 0.15), PINK)]),
    ("Apples", 60, (0.36, 0.24, 0.26), [
        p(BOX, (0, -0.07, 0), (0.34, 0.06, 0.24), (0.55, 0.4, 0.25)),   # a wooden tray
        p(SPHERE, (-0.09, 0.03, -0.02), (0.15, 0.14, 0.15), RED), p(SPHERE, (0.09, 0.03, 0.03), (0.15, 0.14, 0.15), RED),
        p(SPHERE, (0, 0.1, 0), (0.14, 0.13, 0.14), (0.75, 0.12, 0.1)),
        p(CYLINDER, (0, 0.175, 0), (0.015, 0.02, 0.015), BROWN)]),
    ("Juice", 80, (0.22, 0.44, 0.22), [
        p(BOX, (0, -0.02, 0), (0.2, 0.38, 0.2), ORANGE),
        p(SPHERE, (0, 0.0, -0.1), (0.12, 0.12, 0.02), YELLOW),
        p(CYLINDER, (0, 0.19, 0), (0.07, 0.02, 0.07), GREEN)]),
    ("Flour", 55, (0.3, 0.42, 0.22), [
        p(BOX, (0, 0, 0), (0.28, 0.4, 0.2), (0.92, 0.86, 0.72)),     # a paper bag
        p(BOX, (0, 0.05, -0.102), (0.2, 0.1, 0.01), RED)]),
    ("Cheese", 120, (0.36, 0.2, 0.36), [
        p(CYLINDER, (0, 0, 0), (0.34, 0.07, 0.34), YELLOW),          # a wheel
        p(CYLINDER, (0, 0, 0), (0.345, 0.02, 0.345), (0.85, 0.6, 0.1))]),
    ("Butter", 110, (0.3, 0.14, 0.18), [
        p(BOX, (0, 0, 0), (0.28, 0.1, 0.16), SILVER),
        p(BOX, (0, 0.0, -0.082), (0.2, 0.06, 0.01), YELLOW)]),
    ("Sugar", 65, (0.26, 0.3, 0.26), [
        p(BOX, (0, 0, 0), (0.24, 0.26, 0.24), WHITE),
        p(BOX, (0, 0.03, -0.121), (0.16, 0.08, 0.01), PINK)]),
]

NAMES = [name for name, _, _, _ in PRODUCTS]
PRICE = {name: price for name, price, _, _ in PRODUCTS}

# Three products stand on each of the five shelves; product i is on shelf i // 3, in slot i % 3.
PER_SHELF = 3
DAYS = 10


def shelf_of(index):
    return index // PER_SHELF


def slot_of(index):
    return index % PER_SHELF


def day_picks(day):
    """The products (indices) of a day, one from each shelf; day 1 takes each shelf's first slot, so
    its list is Milk, Bread, Eggs, Apples and Cheese, 300 in all. Order them with routes.shopping_order."""
    shelves = len(PRODUCTS) // PER_SHELF
    d = day - 1
    return [s * PER_SHELF + (d * (s + 1) + s * (d // 3)) % PER_SHELF for s in range(shelves)]


def tag_sprite(name):
    return "tag_" + name.lower()
