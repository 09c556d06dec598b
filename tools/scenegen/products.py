"""The mall's products and the ten days' shopping lists.

Each product is drawn by its own model under a "Model" child, so shape and colour tell them apart on
the shelf; its price tag (a sprite drawn by tools/gen_sprites.py) stands under it. Sizes are in
metres, a little larger than life so they read from the cart.
"""

# name, price, and the size of its trigger volume (what a tap hits). Each is drawn by its model
# (tools/modelgen/goods.py); products stand on their shelf board with their origin in their middle.
PRODUCTS = [
    ("Milk", 40, (0.26, 0.42, 0.26)), ("Rice", 70, (0.34, 0.42, 0.26)), ("Pasta", 45, (0.3, 0.42, 0.16)),
    ("Bread", 30, (0.42, 0.26, 0.26)), ("Coffee", 150, (0.26, 0.36, 0.26)), ("Honey", 130, (0.26, 0.34, 0.26)),
    ("Eggs", 50, (0.38, 0.2, 0.26)), ("Tea", 90, (0.3, 0.24, 0.2)), ("Yogurt", 35, (0.34, 0.2, 0.18)),
    ("Apples", 60, (0.36, 0.24, 0.26)), ("Juice", 80, (0.22, 0.44, 0.22)), ("Flour", 55, (0.3, 0.42, 0.22)),
    ("Cheese", 120, (0.36, 0.2, 0.36)), ("Butter", 110, (0.3, 0.14, 0.18)), ("Sugar", 65, (0.26, 0.3, 0.26)),
]

NAMES = [name for name, _, _ in PRODUCTS]
PRICE = {name: price for name, price, _ in PRODUCTS}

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
