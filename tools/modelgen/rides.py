"""The rides of the garage and the days besides the car (vehicles.py): two bicycles, three motorbikes,
three more cars, two vans and two volocopters, each facing +z with its origin where its physics body's
origin is (RIDE_GROUND below it is the ground). Wheels are nodes so they turn (WheelFront / WheelBack on
two-wheelers, WheelFL ... WheelRR on four), rotors are nodes Rotor1 ... so they spin, and every ride has a
GetOutPoint."""
import math

from .catalog import RIDE_GET_OUT, RIDE_GROUND, RIDER_PLACES, ROTORS
from .geometry import Mesh
from .glb import Node

TYRE = "#26272b"
DARK = "#2b2d33"
CHROME = "#c9ced6"
GLASS = "#46698a"
LIGHT = "#fff4c2"
TAIL = "#d6252b"
SEAT = "#1f2024"
WHITE = "#f4f4f2"


def tyre(radius, width, rim="#c9ced6", spokes=2):
    m = Mesh()
    m.cylinder((0, 0, 0), radius, width, TYRE, segments=14, rot=(0, 0, 90))
    m.cylinder((0, 0, 0), radius * 0.62, width * 1.06, rim, segments=10, rot=(0, 0, 90), smooth=False)
    for k in range(spokes if m.keeps(radius) else 0):  # too small to see far away
        m.box((0, 0, 0), (width * 1.1, radius * 0.14, radius * 1.05), DARK, rot=(k * 180 / spokes, 0, 0))
    return m


def spoked(radius):
    """A thin bicycle wheel: tyre, rim and spokes, so the turn shows."""
    m = Mesh()
    m.cylinder((0, 0, 0), radius, 0.05, TYRE, segments=18, rot=(0, 0, 90))
    m.cylinder((0, 0, 0), radius * 0.86, 0.055, CHROME, segments=18, rot=(0, 0, 90), smooth=False)
    m.cylinder((0, 0, 0), radius * 0.8, 0.06, DARK, segments=18, rot=(0, 0, 90), smooth=False)
    for k in range(6 if m.keeps(radius) else 0):  # too thin to see far away
        m.box((0, 0, 0), (0.02, 0.015, radius * 1.6), CHROME, rot=(k * 30, 0, 0))
    m.cylinder((0, 0, 0), 0.04, 0.1, CHROME, segments=6, rot=(0, 0, 90))
    return m


def tube(m, a, b, r, colour):
    """A round tube from a to b (both in the y-z plane at the same x)."""
    dy, dz = b[1] - a[1], b[2] - a[2]
    length = math.hypot(dy, dz)
    angle = math.degrees(math.atan2(dz, dy))
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2)
    m.cylinder(mid, r, length, colour, segments=6, rot=(angle, 0, 0))


def two_wheeler_nodes(key, body, front, back, radius, wheel):
    g = RIDE_GROUND[key]
    return [Node("Body", "Body"),
            Node("WheelFront", "Wheel", position=(0, g + radius, front)),
            Node("WheelBack", "Wheel", position=(0, g + radius, back)),
            Node("GetOutPoint", position=RIDE_GET_OUT[key])], {"Body": body, "Wheel": wheel}


# ---- bicycles --------------------------------------------------------------------------------------------

def bicycle(key, paint, radius, front, back, basket=False, drop_bar=False):
    g = RIDE_GROUND[key]
    y = g + radius  # axle height
    m = Mesh()
    place = RIDER_PLACES[key]
    crank = (0, g + place["feet"][0], place["feet"][1])
    seat = (0, g + place["saddle"][0] - 0.15, place["saddle"][1] - 0.04)
    head = (0, g + place["bar"][0] - 0.24, place["bar"][1] + 0.06)
    for a, b in ((crank, seat), (crank, head), (seat, head), ((0, y, back), crank), ((0, y, back), seat)):
        for x in ((-0.04, 0.04) if a[2] == back or b[2] == back else (0,)):
            tube(m, (x, a[1], a[2]), (x, b[1], b[2]), 0.025, paint)
    tube(m, head, (0, y, front), 0.022, CHROME)  # fork
    tube(m, head, (0, head[1] + 0.22, head[2] - 0.05), 0.02, CHROME)  # stem
    bar_y, bar_z = g + place["bar"][0], place["bar"][1]
    m.cylinder((0, bar_y, bar_z), 0.018, 0.56, CHROME if not drop_bar else DARK, segments=6, rot=(0, 0, 90))
    for x in (-0.28, 0.28):
        m.cylinder((x, bar_y, bar_z), 0.025, 0.1, SEAT, segments=6, rot=(0, 0, 90))  # grips
    m.cylinder((0, seat[1] + 0.05, seat[2]), 0.015, 0.12, CHROME, segments=6)  # seat post
    m.box((0, seat[1] + 0.12, seat[2] + 0.04), (0.16, 0.06, 0.28), SEAT, bevel=0.03)
    m.cylinder(crank, 0.09, 0.03, CHROME, segments=10, rot=(0, 0, 90))  # chain ring
    for s in (-1, 1):
        m.box((0.09 * s, crank[1] - 0.08 * s, crank[2]), (0.02, 0.2, 0.03), DARK)  # cranks
        m.box((0.13 * s, crank[1] - 0.17 * s, crank[2]), (0.09, 0.02, 0.06), DARK)  # pedals
    if basket:
        m.box((0, bar_y - 0.02, front + 0.02), (0.34, 0.22, 0.26), "#b98a4e", bevel=0.02)
        m.box((0, bar_y + 0.08, front + 0.02), (0.3, 0.02, 0.22), "#8c6436")
        m.box((0, y + 0.42, back - 0.05), (0.18, 0.02, 0.34), DARK)  # rack
    if not drop_bar:
        for z0 in (front, back):  # mudguards
            m.box((0, y + radius + 0.04, z0), (0.08, 0.02, radius * 1.1), paint)
    return two_wheeler_nodes(key, m, front, back, radius, spoked(radius))


def city_bike():
    return bicycle("city_bike", "#3399dd", 0.34, 0.55, -0.5, basket=True)


def trail_bike():
    return bicycle("trail_bike", "#ec6b1f", 0.36, 0.58, -0.52, drop_bar=True)


# ---- motorbikes --------------------------------------------------------------------------------------------

def scooter():
    key, paint, r = "scooter", "#59c7b8", 0.24
    g = RIDE_GROUND[key]
    m = Mesh()
    m.box((0, g + 0.3, -0.05), (0.36, 0.08, 0.8), DARK, bevel=0.03)  # floorboard
    m.box((0, g + 0.52, -0.45), (0.44, 0.42, 0.56), paint, bevel=0.14)  # rear body
    m.box((0, g + 0.78, -0.42), (0.34, 0.1, 0.58), SEAT, bevel=0.05)
    m.box((0, g + 0.62, 0.5), (0.46, 0.72, 0.14), paint, bevel=0.06, rot=(-12, 0, 0))  # leg shield
    m.cylinder((0, g + 0.95, 0.6), 0.04, 0.4, CHROME, rot=(-15, 0, 0))
    m.box((0, g + 1.13, 0.62), (0.6, 0.06, 0.08), DARK, bevel=0.02)
    m.box((0, g + 1.05, 0.68), (0.18, 0.12, 0.06), LIGHT, bevel=0.02)
    m.box((0, g + 0.5, -0.76), (0.16, 0.06, 0.04), TAIL)
    m.box((0, g + 0.3, 0.62), (0.14, 0.14, 0.3), paint, bevel=0.04)  # front mudguard
    return two_wheeler_nodes(key, m, 0.62, -0.6, r, tyre(r, 0.12))


def delivery_bike():
    key, paint, r = "delivery_bike", "#d9342b", 0.32
    g = RIDE_GROUND[key]
    m = Mesh()
    m.box((0, g + 0.6, 0.02), (0.3, 0.3, 0.95), DARK, bevel=0.06)  # engine and frame
    m.box((0, g + 0.86, 0.25), (0.34, 0.2, 0.44), paint, bevel=0.08)  # tank
    m.box((0, g + 0.86, -0.28), (0.3, 0.1, 0.5), SEAT, bevel=0.04)
    m.box((0, g + 1.13, -0.66), (0.52, 0.46, 0.5), WHITE, bevel=0.05)  # the delivery box
    m.box((0, g + 1.13, -0.66), (0.54, 0.12, 0.52), paint, bevel=0.02)
    m.box((0, g + 0.86, -0.66), (0.5, 0.04, 0.46), CHROME)  # rack
    m.cylinder((0, g + 0.76, 0.66), 0.035, 0.6, CHROME, rot=(-22, 0, 0))  # fork
    m.box((0, g + 1.08, 0.58), (0.68, 0.05, 0.06), DARK)
    m.box((0, g + 1.0, 0.72), (0.18, 0.16, 0.08), LIGHT, bevel=0.03)
    m.cylinder((0.2, g + 0.42, -0.4), 0.05, 0.6, CHROME, rot=(80, 0, 0))  # exhaust
    return two_wheeler_nodes(key, m, 0.72, -0.68, r, tyre(r, 0.16))


def sport_bike():
    key, paint, r = "sport_bike", "#2a4fc0", 0.32
    g = RIDE_GROUND[key]
    m = Mesh()
    m.box((0, g + 0.62, 0.0), (0.34, 0.4, 1.05), paint, bevel=0.1)  # fairing body
    m.box((0, g + 0.82, 0.5), (0.38, 0.36, 0.44), paint, bevel=0.12, rot=(-28, 0, 0))  # nose
    m.box((0, g + 1.04, 0.6), (0.28, 0.14, 0.04), GLASS, rot=(-40, 0, 0))
    m.box((0, g + 0.93, 0.12), (0.3, 0.16, 0.4), DARK, bevel=0.06)  # tank
    m.box((0, g + 0.9, -0.36), (0.26, 0.08, 0.42), SEAT, bevel=0.03)
    m.box((0, g + 0.96, -0.66), (0.22, 0.14, 0.3), paint, bevel=0.05, rot=(12, 0, 0))  # tail
    m.box((0, g + 0.94, -0.82), (0.14, 0.05, 0.03), TAIL)
    m.box((0, g + 0.84, 0.74), (0.16, 0.08, 0.04), LIGHT)
    m.cylinder((0, g + 0.66, 0.7), 0.035, 0.55, CHROME, rot=(-25, 0, 0))
    m.cylinder((0.18, g + 0.5, -0.5), 0.05, 0.5, CHROME, rot=(70, 0, 0))
    return two_wheeler_nodes(key, m, 0.75, -0.7, r, tyre(r, 0.2))


# ---- cars and vans -----------------------------------------------------------------------------------------

def four_wheeler_nodes(key, body, half_track, front, back, radius, width):
    g = RIDE_GROUND[key]
    nodes = [Node("Body", "Body")]
    for name, x, z in (("WheelFL", -half_track, front), ("WheelFR", half_track, front),
                       ("WheelRL", -half_track, back), ("WheelRR", half_track, back)):
        nodes.append(Node(name, "Wheel", position=(x, g + radius, z)))
    nodes.append(Node("GetOutPoint", position=RIDE_GET_OUT[key]))
    return nodes, {"Body": body, "Wheel": tyre(radius, width)}


def lamps(m, y, z_front, z_back, half, light=LIGHT):
    for x in (-half, half):
        m.box((x, y, z_front), (0.3, 0.14, 0.06), light, bevel=0.02)
        m.box((x, y, z_back), (0.3, 0.12, 0.05), TAIL, bevel=0.02)


def arches(m, g, half_track, axles, radius):
    for x in (-half_track - 0.07, half_track + 0.07):
        for z in axles:
            m.poly([(x, g + radius + (radius + 0.08) * math.cos(a), z + (radius + 0.08) * math.sin(a))
                    for a in (2 * math.pi * k / 12 for k in range(12))], DARK, (x, 0, 0))


def sedan():
    key, paint = "sedan", "#3a66c8"
    g, r = RIDE_GROUND[key], 0.34
    m = Mesh()
    m.box((0, g + 0.62, 0), (1.78, 0.56, 4.6), paint, bevel=0.16)
    m.box((0, g + 1.12, -0.15), (1.6, 0.5, 2.3), paint, bevel=0.14)
    m.box((0, g + 1.14, -0.15), (1.64, 0.38, 2.1), GLASS, bevel=0.1)
    m.box((0, g + 0.94, 1.55), (1.66, 0.12, 1.2), paint, bevel=0.05)  # bonnet
    m.box((0, g + 0.94, -1.75), (1.66, 0.12, 0.9), paint, bevel=0.05)  # boot
    m.box((0, g + 0.4, 2.32), (1.8, 0.2, 0.14), CHROME, bevel=0.05)
    m.box((0, g + 0.4, -2.32), (1.8, 0.2, 0.14), CHROME, bevel=0.05)
    lamps(m, g + 0.72, 2.31, -2.3, 0.62)
    arches(m, g, 0.8, (1.4, -1.35), r)
    return four_wheeler_nodes(key, m, 0.8, 1.4, -1.35, r, 0.24)


def pickup():
    key, paint = "pickup", "#4d8c45"
    g, r = RIDE_GROUND[key], 0.44
    m = Mesh()
    m.box((0, g + 0.85, 0), (1.9, 0.62, 5.1), paint, bevel=0.14)
    m.box((0, g + 1.45, 0.55), (1.8, 0.66, 1.8), paint, bevel=0.14)  # cab
    m.box((0, g + 1.48, 0.55), (1.84, 0.46, 1.64), GLASS, bevel=0.08)
    m.box((0, g + 1.18, -1.35), (1.64, 0.06, 2.3), DARK)  # bed floor
    for x in (-0.88, 0.88):
        m.box((x, g + 1.3, -1.35), (0.08, 0.3, 2.3), paint)  # bed sides
    m.box((0, g + 1.3, -2.5), (1.84, 0.3, 0.08), paint)
    m.box((0, g + 1.85, -0.38), (1.7, 0.08, 0.08), CHROME)  # roll bar
    for x in (-0.8, 0.8):
        m.box((x, g + 1.6, -0.38), (0.08, 0.5, 0.08), CHROME)
    m.box((0, g + 0.6, 2.58), (1.94, 0.26, 0.16), CHROME, bevel=0.05)
    lamps(m, g + 0.98, 2.56, -2.56, 0.66)
    arches(m, g, 0.86, (1.55, -1.4), r)
    return four_wheeler_nodes(key, m, 0.86, 1.55, -1.4, r, 0.3)


def coupe():
    key, paint = "coupe", "#f5c21c"
    g, r = RIDE_GROUND[key], 0.34
    m = Mesh()
    m.box((0, g + 0.55, 0), (1.86, 0.44, 4.4), paint, bevel=0.18)
    m.box((0, g + 0.9, -0.35), (1.5, 0.42, 1.9), paint, bevel=0.18, rot=(0, 0, 0))
    m.box((0, g + 0.92, -0.3), (1.54, 0.32, 1.7), GLASS, bevel=0.12)
    m.box((0, g + 0.98, -2.05), (1.72, 0.05, 0.34), DARK)  # spoiler
    for x in (-0.7, 0.7):
        m.box((x, g + 0.86, -2.05), (0.06, 0.2, 0.12), DARK)
    for x in (-0.2, 0.2):
        m.box((x, g + 0.78, 0.8), (0.12, 0.01, 2.4), DARK)  # racing stripes
    m.box((0, g + 0.35, 2.2), (1.86, 0.16, 0.14), DARK, bevel=0.05)
    lamps(m, g + 0.62, 2.19, -2.2, 0.64)
    arches(m, g, 0.82, (1.35, -1.3), r)
    return four_wheeler_nodes(key, m, 0.82, 1.35, -1.3, r, 0.28)


def panel_van():
    key, paint = "panel_van", WHITE
    g, r = RIDE_GROUND[key], 0.38
    m = Mesh()
    m.box((0, g + 1.35, -0.3), (1.94, 1.76, 4.3), paint, bevel=0.16)
    m.box((0, g + 0.92, 2.05), (1.92, 0.9, 0.9), paint, bevel=0.2)  # nose
    m.box((0, g + 1.62, 1.74), (1.8, 0.62, 0.06), GLASS, rot=(-18, 0, 0))
    for x in (-0.98, 0.98):
        m.box((x, g + 1.62, 1.2), (0.04, 0.5, 0.8), GLASS)
    m.box((0, g + 1.2, -0.3), (1.97, 0.26, 4.2), "#f7931e")  # band
    m.box((0, g + 0.55, 2.5), (1.96, 0.24, 0.16), DARK, bevel=0.05)
    m.box((0, g + 0.55, -2.47), (1.96, 0.24, 0.16), DARK, bevel=0.05)
    lamps(m, g + 0.95, 2.5, -2.46, 0.66)
    arches(m, g, 0.86, (1.6, -1.5), r)
    return four_wheeler_nodes(key, m, 0.86, 1.6, -1.5, r, 0.26)


def box_van():
    key, paint = "box_van", "#f7931e"
    g, r = RIDE_GROUND[key], 0.44
    m = Mesh()
    m.box((0, g + 1.3, 1.9), (2.0, 1.6, 1.5), WHITE, bevel=0.16)  # cab
    m.box((0, g + 1.62, 2.66), (1.86, 0.6, 0.05), GLASS)
    for x in (-1.01, 1.01):
        m.box((x, g + 1.62, 2.0), (0.04, 0.5, 0.8), GLASS)
    m.box((0, g + 1.8, -0.9), (2.16, 2.3, 3.9), paint, bevel=0.06)  # the box
    m.box((0, g + 2.6, -0.9), (2.18, 0.18, 3.92), WHITE)
    m.box((0, g + 0.62, 0.0), (1.7, 0.22, 5.6), DARK)  # chassis
    m.box((0, g + 0.62, 2.7), (2.0, 0.26, 0.16), DARK, bevel=0.05)
    lamps(m, g + 0.95, 2.66, -2.86, 0.7)
    arches(m, g, 0.9, (1.9, -1.5), r)
    return four_wheeler_nodes(key, m, 0.9, 1.9, -1.5, r, 0.3)


# ---- volocopters -------------------------------------------------------------------------------------------

def ring(m, centre, radius, thickness, colour, pieces=18):
    """An open ring of short bars round `centre`, level."""
    step = 2 * math.pi / pieces
    chord = 2 * radius * math.sin(step / 2) * 1.04
    for k in range(pieces):
        a = (k + 0.5) * step
        m.box((centre[0] + radius * math.sin(a), centre[1], centre[2] + radius * math.cos(a)),
              (thickness, thickness, chord), colour, rot=(0, math.degrees(a) + 90, 0))


def rotor(radius, blades=2, colour=DARK):
    m = Mesh()
    m.cylinder((0, 0, 0), 0.07, 0.08, CHROME, segments=8)
    for k in range(blades):
        m.box((0, 0.03, 0), (0.09, 0.02, radius * 2), colour, rot=(0, k * 180 / blades, 0))
    return m


def skids(m, half, length, height):
    for x in (-half, half):
        m.cylinder((x, 0.04, 0), 0.04, length, CHROME, segments=6, rot=(90, 0, 0))
        for z in (-length * 0.3, length * 0.3):
            m.cylinder((x * 0.9, height / 2, z), 0.03, height, CHROME, segments=6, rot=(0, 0, 10 if x > 0 else -10))


def sky_taxi():
    key = "sky_taxi"
    m = Mesh()
    m.sphere((0, 1.2, 0), 0.8, WHITE, size=(0.78, 0.78, 0.98), detail=2, smooth=True)
    m.sphere((0, 1.3, 0.32), 0.7, GLASS, size=(0.66, 0.56, 0.68), detail=2, smooth=True)
    m.box((0, 1.0, -0.95), (0.3, 0.3, 0.6), WHITE, bevel=0.1)  # tail stub
    skids(m, 0.55, 1.9, 0.5)
    m.cylinder((0, 2.1, 0), 0.09, 0.5, CHROME, segments=8)  # mast
    ring(m, (0, 2.36, 0), 1.7, 0.07, CHROME, pieces=27)
    m.cylinder((0, 2.4, 0), 0.25, 0.12, DARK, segments=10)  # hub
    for k in range(ROTORS[key]):
        a = k * 2 * math.pi / ROTORS[key]
        m.box((0.85 * math.sin(a), 2.36, 0.85 * math.cos(a)), (0.06, 0.04, 1.7), CHROME,
              rot=(0, math.degrees(a), 0))  # spokes of the ring
    nodes = [Node("Cabin", "Cabin")]
    for k in range(ROTORS[key]):
        a = k * 2 * math.pi / ROTORS[key]
        nodes.append(Node("Rotor%d" % (k + 1), "Rotor", position=(1.7 * math.sin(a), 2.44, 1.7 * math.cos(a))))
    nodes.append(Node("GetOutPoint", position=RIDE_GET_OUT[key]))
    return nodes, {"Cabin": m, "Rotor": rotor(0.42)}


def sky_hopper():
    key = "sky_hopper"
    m = Mesh()
    m.sphere((0, 1.05, 0), 0.7, "#5ccc6b", size=(0.66, 0.62, 0.85), detail=2, smooth=True)
    m.sphere((0, 1.18, 0.28), 0.6, GLASS, size=(0.56, 0.44, 0.58), detail=2, smooth=True)
    skids(m, 0.5, 1.5, 0.45)
    corners = [(-1.35, 1.35), (1.35, 1.35), (-1.35, -1.35), (1.35, -1.35)]
    for x, z in corners:
        length = math.hypot(x, z)
        m.box((x / 2, 1.62, z / 2), (0.12, 0.1, length), DARK, rot=(0, math.degrees(math.atan2(x, z)), 0))
        m.cylinder((x, 1.7, z), 0.12, 0.22, DARK, segments=8)  # motor pods
        ring(m, (x, 1.8, z), 0.9, 0.06, "#5ccc6b")  # the rotor's guard
    nodes = [Node("Cabin", "Cabin")]
    for k, (x, z) in enumerate(corners):
        nodes.append(Node("Rotor%d" % (k + 1), "Rotor", position=(x, 1.84, z)))
    nodes.append(Node("GetOutPoint", position=RIDE_GET_OUT[key]))
    return nodes, {"Cabin": m, "Rotor": rotor(0.8, blades=3)}


RIDES = {"city_bike": city_bike, "trail_bike": trail_bike, "scooter": scooter, "delivery_bike": delivery_bike,
         "sport_bike": sport_bike, "sedan": sedan, "pickup": pickup, "coupe": coupe,
         "panel_van": panel_van, "box_van": box_van, "sky_taxi": sky_taxi, "sky_hopper": sky_hopper}
