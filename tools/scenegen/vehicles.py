"""The gameplay scene's rides: each ride's vehicle (its prefab, its model, its entry zone), its driving
controls on the canvas and the camera that follows it. Which day takes which ride is in days.py.

A ride's objects are named after its kind ("Car", "Bicycle", ...): the car's controls are
/Canvas/VehicleControls and its camera /VehicleCamera, every other ride's are /Canvas/<Kind>Controls and
/<Kind>Camera. All stand inactive in the scene; the day's ride is switched on as the scene is created.
"""

from modelgen.catalog import RIDE_GET_OUT

from . import ride_models
from .rides import BICYCLES, CARS, MOTORBIKES, VANS, VOLOCOPTERS
from .widgets import button, handler, obj, rect, zone

KIND_OBJECT = {BICYCLES: "Bicycle", MOTORBIKES: "Motorbike", CARS: "Car", VANS: "Van", VOLOCOPTERS: "Volocopter"}
# Where the day's ride waits for the player, facing up the street.
START = (3.2, 8.0)

# The driving pads: dark glass over the bright street, so the white icons on them always stand out.
PAD_COLOR = (0.1, 0.12, 0.2, 0.5)
PAD_RIM = (1, 1, 1, 0.35)
SOUND = "/SoundManager"

# Camera distance and height behind each kind.
CAMERAS = {BICYCLES: (4.5, 2.0), MOTORBIKES: (5.0, 2.2), CARS: (7.0, 3.0), VANS: (8.5, 3.6), VOLOCOPTERS: (11.0, 4.5)}
# The entry zone beside the ride's left side: centre and size in the ride's axes.
ENTRY_ZONES = {BICYCLES: ([-1.7, 0.6, 0.0], [3.6, 2, 3.6]), MOTORBIKES: ([-1.7, 0.6, 0.0], [3.6, 2, 3.6]),
               CARS: ([-2.0, 0.4, -2.0], [3.5, 2, 6]), VANS: ([-2.2, 0.4, -1.0], [3.5, 2, 6.5]),
               VOLOCOPTERS: ([-2.4, 0.8, 0.0], [3.0, 2.4, 3.5])}
PREFAB = {BICYCLES: "Bicycle", MOTORBIKES: "Motorbike", CARS: "Car", VANS: "Van", VOLOCOPTERS: "Volocopter"}

# The volocopter's buttons: name, identifier, icon, anchor and place.
FLIGHT_BUTTONS = [
    ("EngineUp", "SpeedUpPressed", "icon_climb", (0, 0), (120, 290)),
    ("EngineDown", "SpeedDownPressed", "icon_descend", (0, 0), (120, 120)),
    ("TurnLeft", "TurnLeftPressed", "icon_turn_left", (0, 0), (270, 120)),
    ("TurnRight", "TurnRightPressed", "icon_turn_right", (0, 0), (420, 120)),
    # Left of the get-out button, which shows over the bottom right at the parking point.
    ("Forward", "ForwardPressed", "icon_up", (1, 0), (-340, 280)),
    ("Back", "BackPressed", "icon_down", (1, 0), (-340, 110)),
    ("Left", "LeftPressed", "icon_left", (1, 0), (-490, 195)),
    ("Right", "RightPressed", "icon_right", (1, 0), (-190, 195)),
]


def name_of(r):
    return KIND_OBJECT[r.kind]


def path_of(r):
    return "/" + name_of(r)


def controls_name(r):
    return "VehicleControls" if r.kind == CARS else name_of(r) + "Controls"


def controls_path(r):
    return "/Canvas/" + controls_name(r)


def camera_path(r):
    return "/VehicleCamera" if r.kind == CARS else "/%sCamera" % name_of(r)


def vehicle(r):
    x, z = START
    kind = r.kind
    components = [{"type": "PlayerVehicle"}]
    children = ride_models.paint(r) + [
        zone("EntryZone", "getIn", *ENTRY_ZONES[kind]),
        obj("GetOutPoint", position=list(RIDE_GET_OUT[r.key]))]
    if kind in (CARS, MOTORBIKES, VANS):
        components += [{"type": "DriveInput", "driverControls": controls_path(r)},
                       {"type": "VehicleSound", "runningWhile": controls_path(r)}]
    elif kind == BICYCLES:
        children.append(obj("ctrlHub", [{"type": "RiderInput", "driverControls": controls_path(r)}]))
    else:
        rotors = ride_models.rotors(r)
        children += [obj(n, [{"type": "HeliRotorController", "RotateAxis": "Y"}]) for n in rotors]
        components.append({"type": "HelicopterController", "SubRotorController": rotors})
    if kind != CARS and ride_models.wheels(r):  # the car's prefab turns its wheels already
        components.append(dict({"type": "VehicleWheels"}, **ride_models.wheels(r)))
    figure = ride_models.rider(r)
    if figure:
        children.append(figure)
        components.append({"type": "RiderFigure", "rider": "Rider", "controls": controls_path(r)})
    return {"prefab": PREFAB[kind], "name": name_of(r), "model": r.key, "active": False,
            "position": [x, ride_models.ride_height(r) + 0.05, z], "components": components, "children": children}


def camera(r):
    distance, height = CAMERAS[r.kind]
    x, z = START
    return obj(camera_path(r)[1:], [{"type": "Camera", "depth": 1},
                                    {"type": "FollowCamera", "target": path_of(r), "distance": distance,
                                     "height": height, "keepViewWhenFaced": False}],
               position=[x, height, z - distance], active=False)


def pad(name, sprite, anchor, pos, on_press, on_release=None, size=(150, 130), tint=(1, 1, 1, 1)):
    return button(name, None, anchor=anchor, pos=pos, size=size, color=PAD_COLOR, sprite=sprite, icon_color=tint,
                  border_color=PAD_RIM, icon_share=0.9, on_press=on_press, on_release=on_release)


def horn():
    return button("Horn", None, anchor=(1, 0), pos=(-270, 250), size=(100, 90), color=PAD_COLOR, sprite="icon_horn",
                  icon_color=(1, 0.9, 0.5, 1), border_color=PAD_RIM, icon_share=0.85,
                  on_press=[handler(SOUND, "SoundManagerScript", "PlayAudioClip", "hornStart")],
                  on_release=[handler(SOUND, "SoundManagerScript", "PlayAudioClip", "hornStop")])


def drive_pads(r):
    """Steering and pedals on the ride's DriveInput: a press passes its value, a release 0."""
    def pedal(name, sprite, handler_name, value, anchor, pos, size=(150, 130), tint=(1, 1, 1, 1)):
        return pad(name, sprite, anchor, pos, [handler(path_of(r), "DriveInput", handler_name, value)],
                   [handler(path_of(r), "DriveInput", handler_name, 0.0)], size, tint)
    return [
        pedal("Left", "icon_left", "Steer", -1.0, (0, 0), (110, 110)),
        pedal("Right", "icon_right", "Steer", 1.0, (0, 0), (280, 110)),
        pedal("Accelerate", "icon_gas", "Throttle", 1.0, (1, 0), (-110, 120), size=(130, 170), tint=(0.6, 1, 0.6, 1)),
        pedal("Brake", "icon_brake", "Brake", 1.0, (1, 0), (-270, 110), size=(160, 130), tint=(1, 0.62, 0.55, 1)),
        horn(),
    ]


def bicycle_pads(r):
    """The two-wheeler panel: its keyboardControls writes the bicycle's RiderInput."""
    me = controls_path(r)

    def on(name, value):
        return [handler(me, "keyboardControls", name, value)]
    reverse = pad("Reverse", None, (1, 0), (-270, 110), on("ReverseButton_OnClick", True),
                  on("ReverseButton_OnClick", False), size=(150, 130))
    reverse["children"] = [obj("Picture", [rect(size=(104, 104)), {"type": "Image", "sprite": "reverse_red",
                                                                    "raycastTarget": False}])]
    return [
        pad("Left", "icon_left", (0, 0), (110, 110), on("LeftButton_OnClcik", -1.0), on("LeftButton_OnClcik", 0.0)),
        pad("Right", "icon_right", (0, 0), (280, 110), on("RightButton_OnClcik", 1.0),
            on("RightButton_OnClcik", 0.0)),
        pad("Race", "icon_pedal", (1, 0), (-110, 120), on("RaceButton_OnClick", 1.0), on("RaceButton_OnClick", 0.0),
            size=(130, 170), tint=(0.6, 1, 0.6, 1)),
        reverse,
    ]


def flight_pads():
    """The volocopter's buttons: held, each acts every physics step (the panel passes its identifier)."""
    return [pad(name, icon, anchor, pos, None, size=(130, 120)) for name, _, icon, anchor, pos in FLIGHT_BUTTONS]


def controls(r):
    me = controls_path(r)
    components = [rect(stretch=True)]
    if r.kind == BICYCLES:
        children = bicycle_pads(r)
        components.append({"type": "keyboardControls", "ctrlHub": path_of(r) + "/ctrlHub",
                           "reveseImage": me + "/Reverse/Picture", "redReverse": "reverse_red",
                           "greenReverse": "reverse_green"})
    elif r.kind == VOLOCOPTERS:
        children = flight_pads()
        components.append({"type": "VolocopterPanel", "helicopter": path_of(r),
                           "buttons": [{"button": me + "/" + name, "id": ident}
                                       for name, ident, _, _, _ in FLIGHT_BUTTONS]})
    else:
        children = drive_pads(r)
    return obj(controls_name(r), components, children, active=False)


SHOPPING = "pick up the five things on your list and pay at the cash counter."
OBJECTIVES = {
    CARS: "Drive to the mall, " + SHOPPING,
    VANS: "Take the van to the mall, " + SHOPPING,
    MOTORBIKES: "Ride the motorbike to the mall, " + SHOPPING,
    BICYCLES: "Pedal the bicycle to the mall, " + SHOPPING,
    VOLOCOPTERS: "Fly the volocopter to the mall and land in its car park, " + SHOPPING,
}


def day_ride(r):
    """The DayRides entry of a day on ride r."""
    return {"vehicle": path_of(r), "controls": controls_path(r), "camera": camera_path(r),
            "objective": OBJECTIVES[r.kind]}
