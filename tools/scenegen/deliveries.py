"""What a delivery day puts in its level object: the customer's doorstep (a destination zone at the door),
a checkpoint chain along the way with the guide arrow that rides on the vehicle, wall arrow signs at the
turns, and the day's timer when the day must be done in time.

Headings are degrees clockwise from +z seen from above (0 north, 90 east, 180 south, 270 west).
"""

import math

from .widgets import BOX, CYLINDER, mesh, obj

TIMER_TEXT = "/Canvas/HUD/TimerPanel/Time"
SOUND = "/SoundManager"

MATERIALS = {
    "Gate": [1.0, 0.72, 0.1, 0.32], "GatePost": [0.98, 0.62, 0.1, 1], "GateBanner": [0.15, 0.18, 0.26, 1],
    "Doorstep": [0.25, 0.9, 0.4, 0.55], "DoorstepRim": [0.2, 0.75, 0.35, 1], "Pizza": [0.98, 0.78, 0.3, 1],
    "PizzaTop": [0.85, 0.25, 0.15, 1], "SignBoard": [0.12, 0.14, 0.2, 1], "SignLeg": [0.55, 0.56, 0.6, 1],
    "ArrowDim": [0.3, 0.26, 0.12, 1], "ArrowLit": [1.0, 0.86, 0.15, 1], "GuideArrow": [1.0, 0.5, 0.08, 1],
}

GATE_DEPTH = 2.0     # along the way: deep enough that no step of a fast car jumps it
GATE_HEIGHT = 4.2
POST = 0.35
DOORSTEP_SIZE = (5.0, 3.0, 7.0)   # the zone across, up and along the kerb
SIGN_ARROWS = 4
SIGN_DELAY = 0.3


def materials():
    return [obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]


def _part(name, kind, material, pos, scale, rotation=None):
    o = obj(name, [mesh(kind, material)], position=list(pos), scale=list(scale))
    if rotation:
        o["rotation"] = list(rotation)
    return o


def checkpoint(name, at, heading, width, height=GATE_HEIGHT, y=0.0, posts=True):
    """A gate across the way at `at` (x, z), facing along `heading`: posts either side, a banner over the
    top, a see-through curtain, and the trigger any body sets off. In the air (posts=False) it is a frame."""
    half = width / 2
    parts = [_part("Curtain", BOX, "Gate", (0, height / 2, 0), (width, height, 0.06))]
    if posts:
        parts += [_part("PostLeft", CYLINDER, "GatePost", (-half, height / 2, 0), (POST, height, POST)),
                  _part("PostRight", CYLINDER, "GatePost", (half, height / 2, 0), (POST, height, POST))]
    else:
        parts += [_part("Left", BOX, "GatePost", (-half, height / 2, 0), (POST, height, POST)),
                  _part("Right", BOX, "GatePost", (half, height / 2, 0), (POST, height, POST)),
                  _part("Bottom", BOX, "GatePost", (0, 0, 0), (width, POST, POST))]
    parts.append(_part("Banner", BOX, "GateBanner", (0, height, 0), (width + POST, 0.6, 0.3)))
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [width, height, GATE_DEPTH],
                       "center": [0, height / 2, 0]},
                      {"type": "Checkpoint"}], parts,
               position=[at[0], y, at[1]], rotation=[0, heading, 0])


def _chevron(name, material, x, pointing, y=0.0, z=0.0):
    """A '>' of two bars on the board's face; pointing -1 for left, 1 for right (as the driver sees it)."""
    tilt = 40 * pointing
    return obj(name, None, [
        _part("Upper", BOX, material, (0, 0.17, 0), (0.1, 0.42, 0.05), rotation=(0, 0, tilt)),
        _part("Lower", BOX, material, (0, -0.17, 0), (0.1, 0.42, 0.05), rotation=(0, 0, -tilt)),
    ], position=[x, y, z])


def arrow_sign(name, at, facing, turn, arrows=SIGN_ARROWS, delay=SIGN_DELAY):
    """A board on two legs at `at` (x, z), its face turned to `facing` (the way it is read from), whose
    chevrons light one after another in the way the road turns: turn -1 left, 1 right."""
    width = 0.6 * arrows + 0.6
    board_y = 2.0
    # The sign's local x runs to the reader's right when it faces the reader.
    xs = [(-width / 2 + 0.6 + 0.6 * k) * turn for k in range(arrows)]
    dims = [_chevron("Dim%d" % (k + 1), "ArrowDim", xs[k], turn, board_y, -0.09) for k in range(arrows)]
    lit = [_chevron("Arrow%d" % (k + 1), "ArrowLit", xs[k], turn, board_y, -0.11) for k in range(arrows)]
    for k, o in enumerate(lit):
        o["active"] = k == 0
    # Turned half round: the board's -z face is the one read, towards `facing`.
    return obj(name, [{"type": "WallArrowAnimation", "delayTime": delay,
                       "arrowArray": ["Lit/Arrow%d" % (k + 1) for k in range(arrows)]}], [
        _part("Board", BOX, "SignBoard", (0, board_y, 0), (width, 1.0, 0.14)),
        _part("LegLeft", BOX, "SignLeg", (-width / 2 + 0.25, board_y / 2, 0.1), (0.12, board_y, 0.12)),
        _part("LegRight", BOX, "SignLeg", (width / 2 - 0.25, board_y / 2, 0.1), (0.12, board_y, 0.12)),
        obj("DimArrows", None, dims),
        obj("Lit", None, lit),
    ], position=[at[0], 0, at[1]], rotation=[0, (facing + 180) % 360, 0])


def doorstep(name, at, heading):
    """The destination at a customer's door: a painted pad along the kerb at `at` (x, z), lying along
    `heading`, with a pizza box over it; the vehicle at rest on it delivers."""
    w, h, l = DOORSTEP_SIZE
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [w, h, l], "center": [0, h / 2, 0]},
                      {"type": "DeliveryDestination"}], [
        _part("Pad", BOX, "Doorstep", (0, 0.02, 0), (w, 0.02, l)),
        _part("RimFront", BOX, "DoorstepRim", (0, 0.025, l / 2), (w, 0.03, 0.2)),
        _part("RimBack", BOX, "DoorstepRim", (0, 0.025, -l / 2), (w, 0.03, 0.2)),
        _part("RimLeft", BOX, "DoorstepRim", (-w / 2, 0.025, 0), (0.2, 0.03, l)),
        _part("RimRight", BOX, "DoorstepRim", (w / 2, 0.025, 0), (0.2, 0.03, l)),
        _part("Pizza", BOX, "Pizza", (0, 3.2, 0), (1.2, 0.22, 1.2), rotation=(0, 45, 0)),
        _part("PizzaTop", CYLINDER, "PizzaTop", (0, 3.33, 0), (0.7, 0.04, 0.7)),
    ], position=[at[0], 0, at[1]], rotation=[0, heading, 0])


ARROW_PITCH = -25   # nose up, so the chase camera behind and above sees the arrow's face, not its tail


def guide_arrow():
    """The arrow that floats over the vehicle and turns to the current checkpoint: a shaft and a head
    pointing along its +z, tipped up towards the driver's camera."""
    return obj("GuideArrow", [{"type": "LookAtTargetController", "smooth": True, "damping": 6}], [
        obj("Body", None, [
            _part("Shaft", BOX, "GuideArrow", (0, 0, -0.45), (0.5, 0.25, 1.6)),
            _part("HeadLeft", BOX, "GuideArrow", (-0.36, 0, 0.5), (0.34, 0.25, 1.1), rotation=(0, 35, 0)),
            _part("HeadRight", BOX, "GuideArrow", (0.36, 0, 0.5), (0.34, 0.25, 1.1), rotation=(0, -35, 0)),
        ], rotation=[ARROW_PITCH, 0, 0]),
    ])


def chain(day_path, gates):
    """The checkpoint chain of a day: its controller turns the guide arrow of the day to each gate."""
    return obj("Checkpoints", [{"type": "CheckpointController", "Arrow": day_path + "/GuideArrow",
                                "CheckpointsList": ["%s/Checkpoints/%s" % (day_path, g["name"]) for g in gates]}],
               gates)


def timer():
    """The day's timer, over the HUD's time text; OK starts it with the day's seconds."""
    return obj("DayTimer", [{"type": "Countdown", "soundManager_Script": SOUND, "text": TIMER_TEXT,
                             "stratCountDown": True}])


def heading_of(a, b):
    """Heading from point a to point b (x, z)."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 360
