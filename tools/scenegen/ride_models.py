"""How a ride's model is worn in a scene: the model by its key, the car's paint, the wheel and rotor nodes
its components drive, where it stands over the ground, and the rider figure seated on a two-wheeler."""
import math

from modelgen.catalog import RIDE_GROUND, RIDER_PLACES, ROTORS
from modelgen.people import HIP_HEIGHT

from .rides import BICYCLES, CARS, MOTORBIKES, VANS, VOLOCOPTERS
from .shared import CAR_PAINT
from .widgets import obj

FOUR_WHEELS = {"steered": ["WheelFL", "WheelFR"], "rolling": ["WheelRL", "WheelRR"]}
TWO_WHEELS = {"steered": ["WheelFront"], "rolling": ["WheelBack"]}
# How far the rider leans towards the handlebar, degrees.
LEAN = {BICYCLES: 22, MOTORBIKES: 28}


def ride_height(r):
    """How high the ride's origin stands over the ground (its body's origin, riding on its springs)."""
    return -RIDE_GROUND[r.key]


def wheels(r):
    """The VehicleWheels fields that turn its wheel nodes, or None for a ride without wheels."""
    if r.kind in (CARS, VANS):
        return FOUR_WHEELS
    if r.kind in (BICYCLES, MOTORBIKES):
        return TWO_WHEELS
    return None


def rotors(r):
    return ["Rotor%d" % (k + 1) for k in range(ROTORS.get(r.key, 0))]


def paint(r):
    """Children that tint the model: the car's shell is white until the scene paints it."""
    return [obj("Body", [{"type": "ModelRenderer", "color": CAR_PAINT}])] if r.key == "car" else []


def rider(r):
    """The player on a two-wheeler: hips on the saddle, leaning to the grips, feet on the pedals; hidden
    until the player rides it. None for a ride without a saddle."""
    place = RIDER_PLACES.get(r.key)
    if not place:
        return None
    g = RIDE_GROUND[r.key]
    (sy, sz), (by, bz), (fy, fz) = place["saddle"], place["bar"], place["feet"]
    hip = (g + sy + 0.04, sz)
    lean = LEAN[r.kind]
    # Joints hang along -y (the torso stands along +y); a turn about x by -a swings a limb forward by a.
    leg = math.degrees(math.atan2(fz - hip[1], hip[0] - (g + fy)))
    shoulder = (hip[0] + 0.53 * math.cos(math.radians(lean)), hip[1] + 0.53 * math.sin(math.radians(lean)))
    arm = math.degrees(math.atan2(bz - shoulder[1], shoulder[0] - (g + by)))
    return obj("Rider", None, [
        obj("Hips", None, [
            obj("Torso", None, [obj("ArmL", rotation=[-arm - lean, 0, -6]), obj("ArmR", rotation=[-arm - lean, 0, 6])],
                rotation=[lean, 0, 0]),
            obj("LegL", rotation=[-leg, 0, -4]),
            obj("LegR", rotation=[-leg, 0, 4])])],
        model="person_player", position=[0, hip[0] - HIP_HEIGHT, hip[1]], active=False)
