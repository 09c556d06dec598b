"""A person-shaped figure, about 1.75 m tall, facing +z, in several looks.

Joints are nodes, so an Animator can swing them: Hips (the body's pivot, at hip height) holds Torso and
the two legs; Torso holds Head and the two arms. Each limb hangs from its joint along -y, so a turn
about x swings it forward or back.
"""
from .geometry import Mesh
from .glb import Node

HIP_HEIGHT = 0.92

# Looks: shirt, trousers (or skirt), shoes, skin, hair, and whether the look wears a skirt.
LOOKS = {
    "person_player": ("#2f80ed", "#2d3e50", "#f5f5f5", "#f1c27d", "#5a3825", False),
    "person_a": ("#e74c3c", "#3b5b92", "#3a2a20", "#e0ac69", "#2b1b12", False),
    "person_b": ("#27ae60", "#c8b88a", "#5b4636", "#8d5524", "#111111", False),
    "person_c": ("#f2c94c", "#9b51e0", "#e8e8e8", "#f7d7b5", "#d8a657", True),
    "person_d": ("#9b59b6", "#7f8c8d", "#222222", "#c68642", "#3d2314", False),
    "person_e": ("#ff8fab", "#34495e", "#ffffff", "#ffdbac", "#a0522d", True),
}


def _torso(shirt, skin, skirt, trousers):
    m = Mesh()
    m.box((0, 0.28, 0), (0.44, 0.56, 0.26), shirt, bevel=0.07)
    m.box((0, 0.6, 0), (0.12, 0.1, 0.12), skin)  # neck
    if skirt:
        m.cylinder((0, -0.1, 0), 0.3, 0.32, trousers, segments=10, radius_top=0.22, smooth=False)
    else:
        m.box((0, -0.04, 0), (0.4, 0.16, 0.25), trousers, bevel=0.05)  # seat of the trousers
    return m


def _head(skin, hair):
    m = Mesh()
    m.box((0, 0.15, 0), (0.3, 0.32, 0.3), skin, bevel=0.08)
    m.box((0, 0.3, -0.02), (0.33, 0.1, 0.33), hair, bevel=0.04)  # crown of hair
    m.box((0, 0.19, -0.13), (0.33, 0.26, 0.08), hair)  # back of the head
    if not m.keeps(0.06):
        return m  # a face too small to see
    z = 0.152  # eyes and mouth painted on the face
    for x in (-0.07, 0.07):
        m.quad([(x - 0.025, 0.14, z), (x + 0.025, 0.14, z), (x + 0.025, 0.2, z), (x - 0.025, 0.2, z)], "#2b2b33",
               outward=(0, 0, 1))
    m.quad([(-0.045, 0.06, z), (0.045, 0.06, z), (0.045, 0.085, z), (-0.045, 0.085, z)], "#b5523b", outward=(0, 0, 1))
    return m


def _arm(shirt, skin):
    m = Mesh()
    m.box((0, -0.16, 0), (0.13, 0.34, 0.14), shirt, bevel=0.03)
    m.box((0, -0.45, 0), (0.11, 0.26, 0.12), skin)
    return m


def _leg(trousers, shoes, skin, skirt):
    m = Mesh()
    m.box((0, -0.42, 0), (0.16, 0.8, 0.18), skin if skirt else trousers, bevel=0.05)
    m.box((0, -0.86, 0.05), (0.17, 0.1, 0.28), shoes)
    return m


def person(look):
    shirt, trousers, shoes, skin, hair, skirt = LOOKS[look]
    meshes = {"Torso": _torso(shirt, skin, skirt, trousers), "Head": _head(skin, hair), "Arm": _arm(shirt, skin),
              "Leg": _leg(trousers, shoes, skin, skirt)}
    torso = Node("Torso", "Torso", children=[
        Node("Head", "Head", position=(0, 0.63, 0)),
        Node("ArmL", "Arm", position=(-0.29, 0.53, 0)),
        Node("ArmR", "Arm", position=(0.29, 0.53, 0)),
    ])
    hips = Node("Hips", position=(0, HIP_HEIGHT, 0), children=[
        torso,
        Node("LegL", "Leg", position=(-0.11, 0, 0)),
        Node("LegR", "Leg", position=(0.11, 0, 0)),
    ])
    return [hips], meshes
