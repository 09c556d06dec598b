"""The mall's products: each a small model whose shape and colours tell it apart on the shelf. A product
stands on its board with its origin in its middle; sizes are a little larger than life, so they read
from the cart. The front (the label) faces +z."""
from .geometry import Mesh
from .glb import Node

WHITE, CREAM = "#f5f5f0", "#f2e6bf"
RED, GREEN, BLUE = "#d9261f", "#33994a", "#3366d9"
YELLOW, ORANGE, BROWN = "#fad133", "#fa8c1f", "#734726"
DARK, PINK, SILVER = "#1f1f24", "#f280a6", "#c0c4cc"
BREAD, CRUST = "#cc8c47", "#a6662e"


def milk(m):
    m.box((0, -0.03, 0), (0.24, 0.32, 0.24), WHITE, bevel=0.02)
    m.box((0, -0.01, 0), (0.245, 0.1, 0.245), BLUE)  # the carton's band
    m.box((0, 0.16, 0), (0.22, 0.06, 0.12), WHITE, rot=(45, 0, 0))  # the gable
    m.cylinder((0.06, 0.19, 0.05), 0.03, 0.04, RED, segments=8)  # the cap


def rice(m):
    m.box((0, -0.02, 0), (0.3, 0.34, 0.2), WHITE, bevel=0.06)  # a sack
    m.box((0, 0.17, 0), (0.16, 0.06, 0.12), WHITE, bevel=0.02)  # tied at the top
    m.box((0, -0.02, 0.1), (0.22, 0.12, 0.02), GREEN)


def pasta(m):
    m.box((0, 0, 0), (0.28, 0.4, 0.12), BLUE, bevel=0.015)
    m.box((0, 0.02, 0.062), (0.16, 0.22, 0.01), YELLOW)  # the window on the packet


def bread(m):
    m.box((0, -0.02, 0), (0.4, 0.16, 0.22), BREAD, bevel=0.06)
    m.box((0, 0.06, 0), (0.38, 0.08, 0.2), BREAD, bevel=0.04)
    for x in (-0.1, 0.0, 0.1):  # the scores on the crust
        m.box((x, 0.1, 0), (0.03, 0.02, 0.18), CRUST, rot=(0, 25, 0))


def coffee(m):
    m.cylinder((0, -0.02, 0), 0.12, 0.28, BROWN, segments=12)
    m.cylinder((0, 0.14, 0), 0.125, 0.05, DARK, segments=12)
    m.cylinder((0, -0.02, 0), 0.123, 0.1, ORANGE, segments=12)


def honey(m):
    m.sphere((0, -0.04, 0), 0.125, "#f2a619", size=(0.125, 0.12, 0.125))
    m.cylinder((0, 0.1, 0), 0.08, 0.06, BROWN, segments=10)


def eggs(m):
    m.box((0, -0.05, 0), (0.36, 0.08, 0.24), "#bfa680", bevel=0.015)  # the tray
    for x in (-0.11, 0.0, 0.11):
        for z in (-0.055, 0.055):
            m.sphere((x, 0.03, z), 0.05, CREAM, size=(0.05, 0.065, 0.05), detail=0)


def tea(m):
    m.box((0, 0, 0), (0.28, 0.22, 0.18), GREEN, bevel=0.015)
    m.box((0, 0, 0.092), (0.2, 0.08, 0.01), WHITE)


def yogurt(m):
    for x in (-0.08, 0.08):
        m.cylinder((x, -0.02, 0), 0.07, 0.14, WHITE, segments=10, radius_top=0.075)
        m.cylinder((x, 0.055, 0), 0.076, 0.01, PINK, segments=10)


def apples(m):
    m.box((0, -0.07, 0), (0.34, 0.06, 0.24), "#8c6640", bevel=0.01)  # a wooden tray
    for x, y, z, c in ((-0.09, 0.03, -0.02, RED), (0.09, 0.03, 0.03, RED), (0.0, 0.1, 0.0, "#bf1f1a")):
        m.sphere((x, y, z), 0.075, c, size=(0.075, 0.07, 0.075))
    m.cylinder((0, 0.18, 0), 0.008, 0.04, BROWN, segments=5)


def juice(m):
    m.box((0, -0.02, 0), (0.2, 0.38, 0.2), ORANGE, bevel=0.02)
    m.cylinder((0, -0.02, 0.101), 0.06, 0.01, YELLOW, segments=10, rot=(90, 0, 0))  # an orange on the label
    m.cylinder((0, 0.19, 0), 0.035, 0.04, GREEN, segments=8)


def flour(m):
    m.box((0, -0.02, 0), (0.28, 0.36, 0.2), "#ebdbb8", bevel=0.03)  # a paper bag
    m.box((0, 0.17, 0), (0.28, 0.04, 0.12), "#ebdbb8")  # its folded top
    m.box((0, 0.03, 0.102), (0.2, 0.1, 0.01), RED)


def cheese(m):
    m.cylinder((0, 0, 0), 0.17, 0.14, YELLOW, segments=14, bevel=0.02)
    m.cylinder((0, 0, 0), 0.172, 0.04, "#d99a19", segments=14)


def butter(m):
    m.box((0, 0, 0), (0.28, 0.1, 0.16), SILVER, bevel=0.015)
    m.box((0, 0, 0.082), (0.2, 0.06, 0.01), YELLOW)


def sugar(m):
    m.box((0, 0, 0), (0.24, 0.26, 0.24), WHITE, bevel=0.015)
    m.box((0, 0.03, 0.121), (0.16, 0.08, 0.01), PINK)


GOODS = {"Milk": milk, "Rice": rice, "Pasta": pasta, "Bread": bread, "Coffee": coffee, "Honey": honey,
         "Eggs": eggs, "Tea": tea, "Yogurt": yogurt, "Apples": apples, "Juice": juice, "Flour": flour,
         "Cheese": cheese, "Butter": butter, "Sugar": sugar}


def model_name(product):
    return "product_" + product.lower()


def product(name):
    m = Mesh()
    GOODS[name](m)
    return [Node("Product", "Product")], {"Product": m}
