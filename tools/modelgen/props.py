"""Street furniture and greenery: trees, a bush, a street lamp and a bench. Each is one mesh on one
node named after the prop, standing on its origin."""
from .geometry import Mesh
from .glb import Node

BARK = "#7a5134"
LEAF = ["#4caf50", "#66bb47", "#3d9c46"]
PINE = "#2e7d4f"
IRON = "#3b4350"
WOOD = "#c98b4e"


def tree_round():
    m = Mesh()
    m.cylinder((0, 1.0, 0), 0.16, 2.0, BARK, segments=7, radius_top=0.11)
    m.sphere((0, 2.7, 0), 1.3, LEAF[0], size=(1.35, 1.2, 1.35))
    m.sphere((0.45, 3.3, -0.2), 0.7, LEAF[2], detail=0)
    m.sphere((-0.6, 2.3, 0.4), 0.7, LEAF[1], detail=0)
    return m


def tree_pine():
    m = Mesh()
    m.cylinder((0, 0.5, 0), 0.15, 1.0, BARK, segments=6)
    for k, (r, h) in enumerate(((1.4, 1.8), (1.1, 1.6), (0.75, 1.4))):
        m.cone((0, 0.8 + k * 1.05, 0), r, h, PINE if k % 2 == 0 else "#37905a", segments=8)
    return m


def bush():
    m = Mesh()
    m.sphere((0, 0.45, 0), 0.6, LEAF[1], size=(0.75, 0.55, 0.7))
    m.sphere((0.4, 0.35, 0.1), 0.4, LEAF[0], size=(0.5, 0.4, 0.45), detail=0)
    return m


def lamp():
    m = Mesh()
    m.box((0, 0.15, 0), (0.32, 0.3, 0.32), IRON, bevel=0.05)
    m.cylinder((0, 2.3, 0), 0.07, 4.3, IRON, segments=8, radius_top=0.05)
    m.box((0, 4.42, 0.45), (0.08, 0.08, 1.0), IRON)
    m.box((0, 4.36, 0.95), (0.34, 0.14, 0.48), IRON)
    m.box((0, 4.28, 0.95), (0.28, 0.03, 0.4), "#fff3b0")  # the light, facing down over the road
    return m


def bench():
    m = Mesh()
    for z in (-0.15, 0.0, 0.15):
        m.box((0, 0.45, z), (1.6, 0.05, 0.12), WOOD)
    for y in (0.65, 0.8):
        m.box((0, y, -0.26), (1.6, 0.1, 0.04), WOOD)
    for x in (-0.7, 0.7):
        m.box((x, 0.22, 0), (0.06, 0.44, 0.4), IRON)
        m.box((x, 0.6, -0.25), (0.06, 0.5, 0.05), IRON, rot=(-8, 0, 0))
    return m


PROPS = {"tree_round": tree_round, "tree_pine": tree_pine, "bush": bush, "lamp": lamp, "bench": bench}


def prop(name):
    title = "".join(part.capitalize() for part in name.split("_"))
    return [Node(title, title)], {title: PROPS[name]()}
