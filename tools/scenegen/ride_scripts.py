"""Scripted plays of each ride, from the walking player at the start to the player on foot at the mall:
walk to the day's ride, get in, go to the mall's parking point on the ride's own controls and get out.
The autoplay of every day and the rides' end-to-end scripts start their days with these steps."""

from modelgen.catalog import PARKING_ZONE

from . import day_plans, delivery_scripts
from .days import DAY_RIDES
from .garage import GARAGE
from .menu_world import ride_path
from .rides import BICYCLES, CARS, KIND_NAMES, MOTORBIKES, VANS, VOLOCOPTERS, of_kind, ride
from .vehicles import controls_path, name_of, path_of

# Seconds of walking up the street from the start into each kind's entry zone.
WALK = {BICYCLES: 2.2, MOTORBIKES: 2.2, CARS: 1.6, VANS: 1.6, VOLOCOPTERS: 2.4}

# The volocopter's flight from its place to the parking point, 44 m up the street. Held buttons act every
# physics step: 3 s of engine up is an engine force of 12, which hovers at about 18 m. A forward push held
# for T seconds carries it 20 T / drag metres before the drag stops it (drag 1.2). 0.7 s of engine down
# leaves a force of about 8, which lets it sink gently onto the ground.
CLIMB = 3.0
RISE = 2.0
PUSH = 2.6
COAST = 4.0
SINK = 0.7
CRUISE = 11.0  # about the height it has climbed to by the time it stands over the parking point


def in_zone(path):
    """Checks that the object stands over the parking zone (each way within its half size)."""
    (px, _, pz), (sx, _, sz) = PARKING_ZONE
    return ["until near %s %g * * %g 0.1" % (path, px, sx / 2), "until near %s * * %g %g 0.1" % (path, pz, sz / 2)]


def get_in(r):
    return ["# to the %s and in" % name_of(r).lower(),
            "stick 0 1 %.1f" % WALK[r.kind],
            "until active Canvas/HUD/CarEnterButton 3",
            "tap Canvas/HUD/CarEnterButton",
            "until active %s 2" % controls_path(r)[1:]]


def drive(r):
    pads = controls_path(r)[1:]
    return ["# to the mall's parking point on the pedal, and out",
            "press %s/Accelerate" % pads,
            "until active Canvas/HUD/CarExitButton 20",
            "release %s/Accelerate" % pads,
            "press %s/Brake" % pads,
            "until still %s 3" % path_of(r)[1:],  # held on once it stands, Stop would reverse
            "release %s/Brake" % pads]


def ride_bicycle(r, checks=False):
    pads = controls_path(r)[1:]
    return ["# pedal up the street to the parking point; reverse with the pedal held brakes it to a stop",
            "press %s/Race" % pads,
            "until active Canvas/HUD/CarExitButton 30",
            "press %s/Reverse" % pads,
            "until still %s 3" % path_of(r)[1:],  # held on once it stands, it would roll back
            "release %s/Reverse" % pads,
            "release %s/Race" % pads] + (
        ["# it stands in the parking zone, some 40 m up the street"] + in_zone(path_of(r)[1:]) if checks else [])


def fly(r, checks=False):
    pads = controls_path(r)[1:]
    me = path_of(r)[1:]

    def hold(button, seconds, why):
        return ["press %s/%s  # %s" % (pads, button, why), "wait %.1f" % seconds, "release %s/%s" % (pads, button)]
    return (["# lift off, fly up the street, sink onto the parking point and stop the rotors"] +
            hold("EngineUp", CLIMB, "engine force 12") + ["wait %.1f" % RISE] +
            hold("Forward", PUSH, "about 44 m") + ["wait %.1f" % COAST] +
            (["# over the parking point, well off the ground",
              "until near %s * %g * %g 0.1" % (me, CRUISE, 4)] + in_zone(me) if checks else []) +
            hold("EngineDown", SINK, "engine force about 8") +
            ["until active Canvas/HUD/CarExitButton 30",
             "wait 3  # below the zone's top it is a moment from the ground"] +
            hold("EngineDown", 2.0, "engine off") +
            (["# down on the ground, in the parking zone",
              "until near %s * 0 * 0.05 0.1" % me] + in_zone(me) if checks else []))


def to_the_mall(r, checks=False):
    if r.kind in (VOLOCOPTERS, BICYCLES):
        go = (fly if r.kind == VOLOCOPTERS else ride_bicycle)(r, checks)
    else:
        go = drive(r)
    return get_in(r) + go + ["tap Canvas/HUD/CarExitButton", "until active Player 2"]


def day_of(kind):
    return min(d for d, n in DAY_RIDES.items() if ride(n).kind == kind)


def start():
    return ["until active Canvas/ObjectiveDialog 5",
            "tap Canvas/ObjectiveDialog/OkButton",
            "until active Canvas/HUD 2"]


def ride_e2e(kind, what):
    day = day_of(kind)
    r = ride(DAY_RIDES[day])
    plan = day_plans.day(day)
    if plan.delivery:
        # A delivery day: its ride goes to the customer's doorstep and stands on it, on its own pads.
        door = day_plans.doorstep_at(plan.delivery.route[-1])
        return (["# Day %d %s, through the player's own input, from the start to a stand on the customer's" % (
                    day, what), "# doorstep, which completes the day."] + start() + get_in(r) +
                delivery_scripts.drive(delivery_scripts.driver(r), plan.delivery.route) +
                ["until log \"Calling Level Complete\" 2",
                 "until near %s %.2f * %.2f 3.5 0.1" % (path_of(r)[1:], door[0], door[1]),
                 "expect-active %s true" % controls_path(r)[1:]])
    return (["# Day %d %s, through the player's own input, from the start to the player on foot at the" % (day, what),
             "# mall's parking point (the get-out button shows only there)."] + start() + to_the_mall(r, True) +
            ["expect-active Canvas/PlayerControls true",
             "expect-active %s false" % controls_path(r)[1:],
             "expect-active Canvas/HUD/CarExitButton false"])


def garage_fresh_profile():
    """Every ride of every kind on a fresh profile: its model and data sheet, coming soon and no Equip."""
    g = GARAGE[1:]
    steps = ["# The garage on a fresh profile: each kind's tab and each ride's button show the ride's model and",
             "# data sheet, and since no ride is owned, only the coming-soon button, never Equip.",
             "until scene MainMenu 4",
             "until inactive Canvas/Loading/Overlay 12",
             "tap Canvas/MainMenu/GarageButton",
             "until active %s 1" % g]
    for kind in KIND_NAMES:
        steps += ["tap %s/Kind%d" % (g, kind), "expect-active %s/List%d true" % (g, kind)]
        for r in of_kind(kind):
            b = "%s/List%d/Ride%d" % (g, kind, r.number)
            steps += ["tap " + b,
                      'expect-text %s/Sheet/Name "%s"' % (g, r.name),
                      'expect-text %s/Sheet/Power "%s"' % (g, r.power),
                      'expect-text %s/Sheet/Speed "%s"' % (g, r.speed),
                      'expect-text %s/Sheet/Weight "%s"' % (g, r.weight),
                      "expect-active %s true" % ride_path(r)[1:],
                      "expect-active %s/Lock true" % b,
                      "expect-active %s/Sheet/ComingSoonButton true" % g,
                      "expect-active %s/Sheet/EquipButton false" % g,
                      "expect-active %s/Sheet/Equipped false" % g]
            others = [o for o in of_kind(kind) if o is not r]
            steps += ["expect-active %s false" % ride_path(o)[1:] for o in others]
    steps += ["tap %s/Sheet/ComingSoonButton" % g,
              "expect-active %s/ComingSoonDialog true" % g,
              "tap %s/ComingSoonDialog/Dialog/CloseButton" % g,
              "expect-active %s/ComingSoonDialog false" % g,
              "tap %s/BackButton" % g,
              "expect-active Canvas/MainMenu true"]
    return steps


def e2e():
    """The rides' end-to-end scripts, by their place in the source tree, with the day each is played on."""
    return {"tests/e2e/day%d_volocopter.txt" % day_of(VOLOCOPTERS): ride_e2e(VOLOCOPTERS, "flown in the volocopter"),
            "tests/e2e/day%d_bicycle.txt" % day_of(BICYCLES): ride_e2e(BICYCLES, "ridden on the bicycle's panel"),
            "tests/e2e/garage_fresh_profile.txt": garage_fresh_profile()}
