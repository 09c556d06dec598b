"""The 13 rides drawn from primitives, each standing on its origin and facing +z, in metres. A part's
material is named; "Paint" is the ride's own colour (material "Ride<n>")."""

from .widgets import BOX, CYLINDER, SPHERE, mesh, obj


def part(name, shape, material, pos, scale, rotation=None):
    o = obj(name, [mesh(shape, material)], position=list(pos), scale=list(scale))
    if rotation:
        o["rotation"] = list(rotation)
    return o


def wheel(name, pos, radius, width):
    # A cylinder on its side: its axis along x, across the ride.
    return part(name, CYLINDER, "Tyre", pos, [radius * 2, width / 2, radius * 2], [0, 0, 90])


def two_wheeler(front, back, radius, width):
    return [wheel("WheelFront", (0, radius, front), radius, width), wheel("WheelBack", (0, radius, back), radius, width)]


def city_bike(paint):
    return two_wheeler(0.55, -0.55, 0.35, 0.05) + [
        part("Frame", BOX, paint, (0, 0.62, 0), (0.05, 0.05, 0.95), [-10, 0, 0]),
        part("Down", BOX, paint, (0, 0.5, 0.2), (0.05, 0.05, 0.6), [40, 0, 0]),
        part("Seat", BOX, "Dark", (0, 0.95, -0.3), (0.14, 0.06, 0.26)),
        part("Post", BOX, "Metal", (0, 0.8, -0.3), (0.04, 0.3, 0.04)),
        part("Bar", BOX, "Metal", (0, 1.05, 0.48), (0.55, 0.04, 0.04)),
        part("Stem", BOX, "Metal", (0, 0.85, 0.5), (0.04, 0.4, 0.04)),
        part("Basket", BOX, "Wicker", (0, 0.95, 0.7), (0.34, 0.22, 0.26)),
    ]


def trail_bike(paint):
    return two_wheeler(0.58, -0.55, 0.37, 0.1) + [
        part("Frame", BOX, paint, (0, 0.7, 0.02), (0.07, 0.08, 0.9), [8, 0, 0]),
        part("Down", BOX, paint, (0, 0.55, 0.22), (0.07, 0.07, 0.65), [45, 0, 0]),
        part("Seat", BOX, "Dark", (0, 1.0, -0.32), (0.12, 0.05, 0.28)),
        part("Post", BOX, "Metal", (0, 0.85, -0.3), (0.04, 0.32, 0.04)),
        part("Bar", BOX, "Dark", (0, 1.0, 0.52), (0.7, 0.04, 0.04)),
        part("Fork", BOX, "Metal", (0, 0.68, 0.56), (0.08, 0.62, 0.05), [-15, 0, 0]),
    ]


def scooter(paint):
    return two_wheeler(0.62, -0.6, 0.24, 0.14) + [
        part("Floor", BOX, paint, (0, 0.34, -0.05), (0.38, 0.08, 0.8)),
        part("Body", BOX, paint, (0, 0.55, -0.45), (0.44, 0.42, 0.5)),
        part("Seat", BOX, "Dark", (0, 0.8, -0.42), (0.34, 0.1, 0.56)),
        part("Shield", BOX, paint, (0, 0.72, 0.5), (0.46, 0.78, 0.12), [-12, 0, 0]),
        part("Bar", BOX, "Metal", (0, 1.12, 0.55), (0.6, 0.05, 0.05)),
        part("Lamp", SPHERE, "Light", (0, 1.0, 0.6), (0.14, 0.14, 0.08)),
    ]


def delivery_bike(paint):
    return two_wheeler(0.72, -0.68, 0.32, 0.18) + [
        part("Body", BOX, paint, (0, 0.62, 0.05), (0.34, 0.34, 1.0)),
        part("Tank", BOX, paint, (0, 0.86, 0.28), (0.32, 0.2, 0.42)),
        part("Seat", BOX, "Dark", (0, 0.86, -0.28), (0.3, 0.1, 0.5)),
        part("Box", BOX, "White", (0, 1.15, -0.6), (0.5, 0.46, 0.5)),
        part("BoxBand", BOX, paint, (0, 1.15, -0.6), (0.52, 0.12, 0.52)),
        part("Bar", BOX, "Metal", (0, 1.1, 0.6), (0.66, 0.05, 0.05)),
        part("Fork", BOX, "Metal", (0, 0.7, 0.66), (0.06, 0.6, 0.06), [-20, 0, 0]),
    ]


def sport_bike(paint):
    return two_wheeler(0.75, -0.7, 0.32, 0.22) + [
        part("Body", BOX, paint, (0, 0.62, 0.0), (0.34, 0.38, 1.1)),
        part("Fairing", BOX, paint, (0, 0.78, 0.5), (0.4, 0.4, 0.5), [-25, 0, 0]),
        part("Screen", BOX, "Glass", (0, 1.02, 0.62), (0.3, 0.16, 0.04), [-40, 0, 0]),
        part("Tank", BOX, "Dark", (0, 0.92, 0.12), (0.3, 0.18, 0.4)),
        part("Seat", BOX, "Dark", (0, 0.88, -0.38), (0.28, 0.08, 0.46)),
        part("Tail", BOX, paint, (0, 0.9, -0.68), (0.22, 0.14, 0.3), [15, 0, 0]),
    ]


def car_wheels(half_track, front, back, radius):
    return [wheel("Wheel%s" % n, (x, radius, z), radius, 0.24) for n, (x, z) in
            [("FL", (-half_track, front)), ("FR", (half_track, front)),
             ("RL", (-half_track, back)), ("RR", (half_track, back))]]


def hatchback(paint):
    return car_wheels(0.78, 1.2, -1.15, 0.32) + [
        part("Body", BOX, paint, (0, 0.58, 0), (1.7, 0.56, 3.6)),
        part("Cabin", BOX, paint, (0, 1.1, -0.3), (1.56, 0.56, 2.1)),
        part("Windows", BOX, "Glass", (0, 1.12, -0.28), (1.6, 0.42, 2.0)),
        part("LampL", BOX, "Light", (-0.55, 0.64, 1.81), (0.3, 0.14, 0.02)),
        part("LampR", BOX, "Light", (0.55, 0.64, 1.81), (0.3, 0.14, 0.02)),
    ]


def sedan(paint):
    return car_wheels(0.8, 1.4, -1.35, 0.33) + [
        part("Body", BOX, paint, (0, 0.6, 0), (1.76, 0.58, 4.5)),
        part("Cabin", BOX, paint, (0, 1.14, -0.15), (1.6, 0.52, 2.3)),
        part("Windows", BOX, "Glass", (0, 1.15, -0.15), (1.64, 0.38, 2.2)),
        part("LampL", BOX, "Light", (-0.6, 0.66, 2.26), (0.32, 0.12, 0.02)),
        part("LampR", BOX, "Light", (0.6, 0.66, 2.26), (0.32, 0.12, 0.02)),
    ]


def pickup(paint):
    return car_wheels(0.86, 1.55, -1.4, 0.42) + [
        part("Body", BOX, paint, (0, 0.82, 0), (1.86, 0.66, 5.0)),
        part("Cabin", BOX, paint, (0, 1.45, 0.55), (1.76, 0.66, 1.7)),
        part("Windows", BOX, "Glass", (0, 1.48, 0.55), (1.8, 0.46, 1.6)),
        part("Bed", BOX, "Dark", (0, 1.0, -1.3), (1.6, 0.2, 2.2)),
        part("Bar", BOX, "Metal", (0, 1.5, -0.45), (1.7, 0.08, 0.08)),
    ]


def coupe(paint):
    return car_wheels(0.82, 1.35, -1.3, 0.33) + [
        part("Body", BOX, paint, (0, 0.52, 0), (1.84, 0.44, 4.3)),
        part("Cabin", BOX, paint, (0, 0.92, -0.35), (1.5, 0.4, 1.8)),
        part("Windows", BOX, "Glass", (0, 0.93, -0.3), (1.54, 0.3, 1.6)),
        part("Spoiler", BOX, "Dark", (0, 0.98, -2.0), (1.7, 0.06, 0.3)),
        part("Stripe", BOX, "Dark", (0, 0.75, 0.6), (0.4, 0.02, 2.6)),
    ]


def panel_van(paint):
    return car_wheels(0.86, 1.55, -1.45, 0.36) + [
        part("Body", BOX, paint, (0, 1.2, -0.25), (1.9, 1.7, 4.2)),
        part("Nose", BOX, paint, (0, 0.8, 2.1), (1.9, 0.9, 0.8)),
        part("Windscreen", BOX, "Glass", (0, 1.5, 1.86), (1.8, 0.6, 0.05), [-20, 0, 0]),
        part("Band", BOX, "Orange", (0, 1.1, -0.25), (1.92, 0.24, 4.1)),
    ]


def box_van(paint):
    return car_wheels(0.9, 1.9, -1.5, 0.42) + [
        part("Cab", BOX, "White", (0, 1.2, 1.85), (1.96, 1.6, 1.5)),
        part("Windscreen", BOX, "Glass", (0, 1.55, 2.61), (1.86, 0.6, 0.04)),
        part("Box", BOX, paint, (0, 1.65, -0.85), (2.1, 2.3, 3.9)),
        part("Chassis", BOX, "Dark", (0, 0.5, 0), (1.7, 0.2, 5.4)),
    ]


def rotor(name, pos, radius):
    """A rotor: a disc with two blades, which spins about its own y axis."""
    return obj(name, None, [
        part("Hub", CYLINDER, "Dark", (0, 0, 0), (0.14, 0.06, 0.14)),
        part("BladeA", BOX, "Dark", (0, 0.02, 0), (radius * 2, 0.02, 0.1)),
        part("BladeB", BOX, "Dark", (0, 0.02, 0), (0.1, 0.02, radius * 2)),
    ], position=list(pos))


def sky_taxi(paint):
    # A ring of nine rotors over a round cabin for two.
    import math
    rotors = [rotor("Rotor%d" % (i + 1), (1.7 * math.sin(i * math.tau / 9), 2.35, 1.7 * math.cos(i * math.tau / 9)),
                    0.42) for i in range(9)]
    return [
        part("Cabin", SPHERE, paint, (0, 1.15, 0), (1.5, 1.5, 1.9)),
        part("Visor", SPHERE, "Glass", (0, 1.3, 0.35), (1.3, 0.9, 1.3)),
        part("Mast", CYLINDER, "Metal", (0, 2.05, 0), (0.14, 0.25, 0.14)),
        part("Ring", CYLINDER, "Metal", (0, 2.3, 0), (3.6, 0.03, 3.6)),
        part("SkidL", BOX, "Metal", (-0.55, 0.08, 0), (0.08, 0.08, 1.8)),
        part("SkidR", BOX, "Metal", (0.55, 0.08, 0), (0.08, 0.08, 1.8)),
        part("LegL", BOX, "Metal", (-0.5, 0.3, 0), (0.06, 0.45, 0.06)),
        part("LegR", BOX, "Metal", (0.5, 0.3, 0), (0.06, 0.45, 0.06)),
    ] + rotors


def sky_hopper(paint):
    # Four big rotors on crossed arms over a compact cabin.
    arms, rotors = [], []
    for i, (x, z) in enumerate([(-1.35, 1.35), (1.35, 1.35), (-1.35, -1.35), (1.35, -1.35)]):
        arms.append(part("Arm%d" % (i + 1), BOX, "Metal", (x / 2, 1.75, z / 2), (0.1, 0.08, 1.9),
                         [0, 45 if x * z < 0 else -45, 0]))
        rotors.append(rotor("Rotor%d" % (i + 1), (x, 1.85, z), 0.8))
    return [
        part("Cabin", SPHERE, paint, (0, 1.05, 0), (1.3, 1.2, 1.6)),
        part("Visor", SPHERE, "Glass", (0, 1.2, 0.3), (1.1, 0.7, 1.1)),
        part("SkidL", BOX, "Metal", (-0.5, 0.08, 0), (0.08, 0.08, 1.5)),
        part("SkidR", BOX, "Metal", (0.5, 0.08, 0), (0.08, 0.08, 1.5)),
    ] + arms + rotors


BUILDERS = {"city_bike": city_bike, "trail_bike": trail_bike, "scooter": scooter, "delivery_bike": delivery_bike,
            "sport_bike": sport_bike, "hatchback": hatchback, "sedan": sedan, "pickup": pickup, "coupe": coupe,
            "panel_van": panel_van, "box_van": box_van, "sky_taxi": sky_taxi, "sky_hopper": sky_hopper}

def limb(name, material, a, b, thickness):
    """A capsule from a to b, both in the y-z plane of the ride (x of a kept)."""
    import math
    dy, dz = b[1] - a[1], b[2] - a[2]
    length = math.hypot(dy, dz)
    mid = [a[0], (a[1] + b[1]) / 2, (a[2] + b[2]) / 2]
    return part(name, "capsule", material, mid, (thickness, length / 2 + thickness / 2, thickness),
                [math.degrees(math.atan2(dz, dy)), 0, 0])


def rider(seat, bar, pedal):
    """The player on a two-wheeler: on the saddle, leaning to the handlebar, feet on the pedals."""
    sx, sy, sz = seat
    shoulder = (0, sy + 0.52, sz + 0.18)
    parts = [part("Head", SPHERE, "Skin", (0, shoulder[1] + 0.2, shoulder[2] + 0.05), (0.24, 0.27, 0.24)),
             limb("Torso", "Shirt", (0, sy + 0.06, sz), shoulder, 0.34)]
    for x in (-0.17, 0.17):
        parts.append(limb("Arm" + ("L" if x < 0 else "R"), "Shirt", (x, shoulder[1] - 0.04, shoulder[2]),
                          (x * 1.3, bar[1], bar[2]), 0.1))
        parts.append(limb("Leg" + ("L" if x < 0 else "R"), "Trousers", (x * 0.6, sy, sz),
                          (x * 0.9, pedal[1], pedal[2]), 0.14))
    return obj("Rider", None, parts, active=False)


# Seat, handlebar grips and pedals of each two-wheeler, where its rider sits.
RIDER_PLACES = {"city_bike": ((0, 0.98, -0.3), (0, 1.05, 0.48), (0, 0.3, 0.02)),
                "trail_bike": ((0, 1.03, -0.32), (0, 1.0, 0.52), (0, 0.32, 0.02)),
                "scooter": ((0, 0.85, -0.42), (0, 1.12, 0.55), (0, 0.38, 0.1)),
                "delivery_bike": ((0, 0.91, -0.28), (0, 1.1, 0.6), (0, 0.45, 0.05)),
                "sport_bike": ((0, 0.92, -0.38), (0, 1.0, 0.55), (0, 0.55, -0.1))}

# The colours the parts name, besides each ride's paint.
MATERIALS = {"Tyre": [0.1, 0.1, 0.12, 1], "Dark": [0.16, 0.16, 0.2, 1], "Metal": [0.7, 0.72, 0.76, 1],
             "Glass": [0.2, 0.3, 0.42, 1], "Light": [1.0, 0.95, 0.75, 1], "White": [0.95, 0.95, 0.96, 1],
             "Orange": [0.97, 0.58, 0.12, 1], "Wicker": [0.7, 0.52, 0.3, 1],
             "Shirt": [0.18, 0.5, 0.93, 1], "Trousers": [0.18, 0.24, 0.31, 1], "Skin": [0.95, 0.76, 0.49, 1]}


def paint_material(r):
    return "Ride%d" % r.number


def materials(rides):
    out = dict(MATERIALS)
    for r in rides:
        out[paint_material(r)] = list(r.colour) + [1]
    return out


def parts(r):
    return BUILDERS[r.key](paint_material(r))
