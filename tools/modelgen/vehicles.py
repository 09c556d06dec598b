"""The car: a paint shell the scene tints, trim (glass, bumpers, lights) and four wheels as nodes.

The car's origin is where its physics body's origin is. The wheels sit where the raycast suspension
holds them at rest (centre 0.18 m below the origin, radius 0.4 m), so they touch the ground.
"""
import math

from .geometry import Mesh
from .glb import Node

HALF_TRACK = 0.8
FRONT_AXLE = 1.3
REAR_AXLE = -1.3
WHEEL_Y = -0.18
WHEEL_RADIUS = 0.4
GET_OUT_POINT = (-1.8, -0.4, 0.0)

WHITE = "#f4f4f2"
GLASS = "#46698a"
DARK = "#2b2d33"
CHROME = "#c9ced6"
LIGHT = "#fff4c2"
TAIL = "#d6252b"
TYRE = "#26272b"


def paint():
    m = Mesh()
    m.box((0, 0.05, 0), (1.8, 0.7, 4.15), WHITE, bevel=0.16)  # lower body
    m.box((0, 0.43, 1.45), (1.72, 0.16, 1.2), WHITE, bevel=0.07)  # bonnet
    m.box((0, 1.1, -0.45), (1.56, 0.1, 1.75), WHITE, bevel=0.04)  # roof
    for x in (-0.74, 0.74):
        m.box((x, 0.78, 0.44), (0.09, 0.62, 0.09), WHITE, rot=(-28, 0, 0))  # windscreen pillars
        m.box((x, 0.78, -1.33), (0.09, 0.62, 0.09), WHITE, rot=(20, 0, 0))
        if m.keeps(0.18):
            m.box((x * 1.04, 0.7, 0.35), (0.12, 0.08, 0.18), WHITE)  # mirrors
    return m


def trim():
    m = Mesh()
    m.box((0, 0.76, -0.45), (1.5, 0.62, 1.95), GLASS, bevel=0.12)  # the glass house
    m.box((0, -0.22, 2.08), (1.84, 0.24, 0.2), DARK, bevel=0.07)  # bumpers
    m.box((0, -0.22, -2.08), (1.84, 0.24, 0.2), DARK, bevel=0.07)
    m.box((0, 0.12, 2.08), (0.8, 0.18, 0.06), DARK)  # grille
    for x in (-0.62, 0.62):
        m.box((x, 0.14, 2.07), (0.34, 0.16, 0.08), LIGHT)
        m.box((x, 0.16, -2.08), (0.32, 0.14, 0.06), TAIL)
    for x in (-0.91, 0.91):
        m.box((x, -0.05, 0), (0.05, 0.08, 2.6), DARK)  # side strip
        for z in (FRONT_AXLE, REAR_AXLE):  # wheel arches, dark against the paint
            m.poly([(x, WHEEL_Y + 0.02 + 0.5 * math.cos(a), z + 0.5 * math.sin(a))
                    for a in (2 * math.pi * k / 10 for k in range(10))], DARK, (x, 0, 0))
    if m.keeps(0.34):
        m.box((0, 0.02, 2.1), (0.34, 0.1, 0.02), "#f2f2f2")  # number plates
        m.box((0, 0.0, -2.09), (0.34, 0.1, 0.02), "#f2f2f2")
    return m


def wheel():
    m = Mesh()
    m.cylinder((0, 0, 0), WHEEL_RADIUS, 0.28, TYRE, segments=12, rot=(0, 0, 90))
    m.cylinder((0, 0, 0), 0.23, 0.3, CHROME, segments=8, rot=(0, 0, 90), smooth=False)
    for k in range(2 if m.keeps(0.4) else 0):  # spokes, so the spin shows (too small to see far away)
        m.box((0, 0, 0), (0.31, 0.06, 0.4), DARK, rot=(k * 90, 0, 0))
    return m


def car():
    nodes = [Node("Body", "Paint"), Node("Trim", "Trim")]
    for name, x, z in (("WheelFL", -HALF_TRACK, FRONT_AXLE), ("WheelFR", HALF_TRACK, FRONT_AXLE),
                       ("WheelRL", -HALF_TRACK, REAR_AXLE), ("WheelRR", HALF_TRACK, REAR_AXLE)):
        nodes.append(Node(name, "Wheel", position=(x, WHEEL_Y, z)))
    nodes.append(Node("GetOutPoint", position=GET_OUT_POINT))
    return nodes, {"Paint": paint(), "Trim": trim(), "Wheel": wheel()}
