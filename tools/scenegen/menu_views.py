"""The menu camera's numbered views: where each screen of the menu is seen from.

0 is the main menu and 8 the exit confirmation (both fixed by the game's code); 1 to 5 are the garage's
ride kinds (bicycles, motorbikes, cars, vans, volocopters); 6 the settings, 7 the day selection, 9 the
character colours and 10 the garage seen from outside.
"""
import math

MAIN_MENU, SETTINGS, DAY_SELECTION, EXIT, COLOURS, GARAGE = 0, 6, 7, 8, 9, 10
GARAGE_KINDS = [1, 2, 3, 4, 5]
VIEW_COUNT = 11

# Garage bays, one per ride kind: the bay's centre on the ground.
BAY_X0, BAY_STEP, BAY_Z = 58.0, 11.0, 0.0


BAY_VIEWS = {1: (4.4, 1.7, 0.55), 2: (5.0, 1.9, 0.65), 3: (7.2, 2.6, 0.85), 4: (8.2, 3.0, 1.2),
             5: (8.6, 3.4, 1.55)}


def bay_centre(kind):
    return (BAY_X0 + (kind - 1) * BAY_STEP, 0.0, BAY_Z)


def look(eye, target):
    """Position and Euler rotation (pitch down positive, yaw clockwise from above) of a camera at eye
    looking at target."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return {"position": [round(v, 3) for v in eye], "rotation": [round(pitch, 3), round(yaw, 3), 0]}


def poses():
    p = {
        MAIN_MENU: look((-3, 6, -44), (0, 7, 40)),
        SETTINGS: look((-30, 4, 6), (-44, 6, 22)),
        DAY_SELECTION: look((-10, 46, -62), (0, 0, 20)),
        EXIT: look((0, 3, -84), (0, 5, -130)),
        # The character stands left of the middle, beside the colour panel.
        COLOURS: look((-59.0, 1.9, -13.5), (-58.4, 1.25, -8)),
        GARAGE: look((80, 9, -40), (80, 4, 0)),
    }
    for kind in GARAGE_KINDS:
        # From the front left, nearer for the small rides: (distance, eye height, height looked at).
        d, eye, at = BAY_VIEWS[kind]
        x, _, z = bay_centre(kind)
        p[kind] = look((x - 0.32 * d, eye, z - 0.95 * d), (x, at, z))
    return [p[v] for v in range(VIEW_COUNT)]


def title_sprite(view):
    return "title_%d" % view
