"""The menu scene's place for the camera to fly through: the day's town (built in menu_town.py), the garage
with a bay per ride kind, the settings tower, the character stage and the gate on the road out of town."""

from . import menu_town, ride_models
from .menu_views import GARAGE_KINDS, bay_centre
from .outfits import OUTFITS, outfit_texture
from .rides import of_kind
from .widgets import BOX, CAPSULE, CYLINDER, SPHERE, mesh, model, obj

MENU_MATERIALS = {
    "Grass": [0.36, 0.62, 0.32, 1], "Road": [0.24, 0.24, 0.27, 1], "Line": [0.95, 0.95, 0.9, 1],
    "Building": [0.78, 0.74, 0.68, 1], "BuildingBlue": [0.55, 0.66, 0.8, 1], "BuildingRed": [0.75, 0.42, 0.36, 1],
    "Mall": [0.55, 0.7, 0.85, 1], "Orange": [0.97, 0.58, 0.12, 1], "Yellow": [1.0, 0.82, 0.25, 1],
    "Glass": [0.2, 0.3, 0.42, 1], "Dark": [0.16, 0.16, 0.2, 1], "Metal": [0.7, 0.72, 0.76, 1],
    "Red": [0.86, 0.22, 0.2, 1], "Blue": [0.24, 0.48, 0.88, 1], "Green": [0.2, 0.62, 0.3, 1],
    "White": [0.95, 0.95, 0.96, 1], "Tree": [0.22, 0.52, 0.26, 1], "Trunk": [0.45, 0.3, 0.18, 1],
    "Garage": [0.62, 0.64, 0.68, 1], "Floor": [0.42, 0.44, 0.5, 1], "Player": [0.25, 0.45, 0.9, 1],
    "Skin": [0.93, 0.75, 0.6, 1], "Hair": [0.25, 0.16, 0.1, 1], "Trousers": [0.2, 0.24, 0.36, 1],
}
# The character preview's clothes: the colour screen puts an outfit's texture on this material.
OUTFIT_MATERIAL = "Outfit"
RIDE_ROOT = "/Garage/Bay%d/%s"
BAY_FLOOR = 0.2  # the platform's top


def ride_path(r):
    """The scene path of ride r's model in its bay."""
    return RIDE_ROOT % (r.kind, "Ride%d" % r.number)


def part(name, shape, material, pos, scale, rotation=None):
    o = obj(name, [mesh(shape, material)], position=list(pos), scale=list(scale))
    if rotation:
        o["rotation"] = list(rotation)
    return o


def unshaded(o):
    """The part, casting no shadow."""
    o["components"][0]["castShadows"] = False
    return o


def ride_model(r, first):
    # Only the first ride of a kind stands on its bay until another is chosen.
    o = obj("Ride%d" % r.number, None, ride_models.paint(r), model=r.key,
            position=[0, BAY_FLOOR + ride_models.ride_height(r), 0], rotation=[0, 240, 0])
    if not first:
        o["active"] = False
    return o


def garage():
    bays = []
    for kind in GARAGE_KINDS:
        x, y, z = bay_centre(kind)
        rides = of_kind(kind)
        bays.append(obj("Bay%d" % kind, None, [
            part("Platform", CYLINDER, "Floor", (0, 0.1, 0), (5, 0.1, 5)),
            part("Ring", CYLINDER, "Yellow", (0, 0.05, 0), (5.6, 0.05, 5.6)),
        ] + [ride_model(r, i == 0) for i, r in enumerate(rides)], position=[x, y, z]))
    hall_x = bay_centre(3)[0]
    return obj("Garage", None, [
        part("Floor", BOX, "Floor", (hall_x, 0.02, 2), (60, 0.04, 16)),
        part("BackWall", BOX, "Garage", (hall_x, 4, 9), (60, 8, 0.5)),
        # Lit as if the sun came in, as the mall is: under a shadow-casting roof the bays would be dim.
        unshaded(part("Roof", BOX, "Garage", (hall_x, 8.2, 2), (60, 0.4, 16))),
        part("Sign", BOX, "Orange", (hall_x, 7.2, -5.8), (16, 1.6, 0.3)),
    ] + [part("Pillar%d" % i, BOX, "Garage", (hall_x - 30 + i * 12, 4, -5.6), (0.6, 8, 0.6)) for i in range(6)]
        + bays)


def tree(name, pos, height=4.0):
    x, _, z = pos
    return obj(name, None, [part("Trunk", CYLINDER, "Trunk", (x, height * 0.25, z), (0.5, height * 0.5, 0.5)),
                            part("Crown", SPHERE, "Tree", (x, height * 0.7, z), (3, 3, 3))])


def settings_tower():
    # A tall sign post beside the park: the settings view looks up at it.
    return obj("SettingsTower", None, [
        part("Post", CYLINDER, "Metal", (-44, 5, 22), (0.8, 10, 0.8)),
        part("Board", BOX, "Dark", (-44, 9, 21.4), (8, 4, 0.4)),
        part("Light1", SPHERE, "Green", (-46.5, 9, 21.1), (1.2, 1.2, 0.4)),
        part("Light2", SPHERE, "Yellow", (-44, 9, 21.1), (1.2, 1.2, 0.4)),
        part("Light3", SPHERE, "Red", (-41.5, 9, 21.1), (1.2, 1.2, 0.4)),
        tree("Tree", (-38, 0, 26), 5), tree("Tree2", (-46.5, 0, 28), 6),
        # The park round it, where two of the riverside houses stand in the day's town.
        model("TreePine", "tree_pine", [-36, 0, 14]), model("TreeRound", "tree_round", [-41, 0, 8]),
        model("Bush", "bush", [-39.5, 0, 19]), model("Bush2", "bush", [-46, 0, 12]),
        model("Bench", "bench", [-40.5, 0, 21.5], yaw=200), model("Lamp", "lamp", [-42.5, 0, 16], yaw=90),
    ])


def character():
    """A person in the outfit material, facing the colour screen's camera."""
    clothes = OUTFIT_MATERIAL
    return obj("Character", None, [
        part("LegL", CAPSULE, "Trousers", (-0.13, 0.45, 0), (0.2, 0.45, 0.2)),
        part("LegR", CAPSULE, "Trousers", (0.13, 0.45, 0), (0.2, 0.45, 0.2)),
        part("Torso", CAPSULE, clothes, (0, 1.15, 0), (0.5, 0.38, 0.32)),
        part("ArmL", CAPSULE, clothes, (-0.34, 1.12, 0), (0.14, 0.34, 0.14), [0, 0, -8]),
        part("ArmR", CAPSULE, clothes, (0.34, 1.12, 0), (0.14, 0.34, 0.14), [0, 0, 8]),
        part("Head", SPHERE, "Skin", (0, 1.68, 0), (0.3, 0.34, 0.3)),
        part("Hair", SPHERE, "Hair", (0, 1.76, -0.02), (0.32, 0.22, 0.32)),
    ], position=[-60, 0.5, -8], rotation=[0, 200, 0])


def character_stage():
    return obj("CharacterStage", None, [
        part("Pedestal", CYLINDER, "Yellow", (-60, 0.25, -8), (3, 0.25, 3)),
        character(),
        part("Backdrop", BOX, "BuildingBlue", (-60, 3, -4), (8, 6, 0.3)),
    ])


def town_gate():
    return obj("TownGate", None, [
        part("PostLeft", BOX, "Building", (-7, 4, -118), (1, 8, 1)),
        part("PostRight", BOX, "Building", (7, 4, -118), (1, 8, 1)),
        part("Beam", BOX, "Orange", (0, 8.5, -118), (16, 1.6, 1)),
        part("Hills", SPHERE, "Tree", (0, -20, -190), (160, 50, 40)),
    ])


def materials():
    # The town's pieces bring their own materials; the menu's stands add the colours the town lacks.
    town = menu_town.materials()
    named = {m["name"] for m in town}
    own = [obj(n, [{"type": "Material", "color": c}]) for n, c in MENU_MATERIALS.items() if n not in named]
    return obj("Materials", None, town + own + [
        obj(OUTFIT_MATERIAL, [{"type": "Material", "color": [1, 1, 1, 1], "mainTexture": outfit_texture(1)}])])


def place():
    return [menu_town.town(), garage(), settings_tower(), character_stage(), town_gate()]
