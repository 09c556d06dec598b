"""Scripted plays of whole days, written from the same routes: how --autoplay plays each day
(assets/autoplay/dayN.txt), and the end-to-end scripts of day 1 under tests/e2e.

They use the player's input only: taps, held buttons, the joystick. Times are seconds.
"""

import math

from . import cart as C
from . import day_plans as P
from . import delivery_scripts as DS
from . import outcome_scripts, ride_scripts
from . import mall as M
from . import routes as R
from .days import DAY_RIDES
from .mall import PRODUCTS
from .products import DAYS, PRICE, day_picks
from .rides import ride

WITHDRAWAL = 500  # the autoplay's choice at the cash machine


def opening(checks=False, day=1):
    """From the objective dialog to the cart: walk to the day's ride, go to the mall on it, walk in past
    the cash machine (drawing cash) and into the cart."""
    s = (ride_scripts.start() + ride_scripts.to_the_mall(ride(DAY_RIDES[day])) +
         ["# straight on into the mall: the cash machine stands by the way in",
          "stick 0 1 12",
          "until active Canvas/AtmDialog 1",
          "tap Canvas/AtmDialog/Withdraw%d" % WITHDRAWAL,
          "until active Canvas/PlayerControls 2"])
    if checks:
        s += ["expect-profile cash %d" % (1000 + WITHDRAWAL),
              'expect-text Canvas/HUD/CashPanel/Cash "%d"' % (1000 + WITHDRAWAL)]
    s += ["# on to the cart, which takes over",
          "stick 0 1 8",
          "until active Canvas/CartControls 2",
          "expect-active Canvas/CheckListDialog true",
          "tap Canvas/CheckListDialog/OkButton"]
    return s


def shopping(day, on_product=None):
    route = R.Route()
    picks = R.shopping_order(day_picks(day))
    R.shop(route, picks, on_product)
    R.checkout(route)
    return route, picks


def whole_day(day, checks=False):
    route, picks = shopping(day)
    s = opening(checks, day) + route.steps
    if checks:
        total = sum(PRICE[PRODUCTS[i][0]] for i in picks)
        s += ['expect-text Canvas/CheckoutDialog/Total/Value "%d"' % total]
    s += ["tap Canvas/CheckoutDialog/BuyButton",
          "until log \"Calling Level Complete\" 2",
          "until active Canvas/GameOver/GameOverDialog 6",
          'expect-text Canvas/GameOver/GameOverDialog/Title "Level Complate"']
    return s, picks


def delivery_day(day):
    """A delivery day: to the day's ride and onto it, along the route to the doorstep, and the result."""
    r = ride(DAY_RIDES[day])
    return (ride_scripts.start() + ride_scripts.get_in(r) + DS.drive(DS.driver(r), P.day(day).delivery.route) +
            # The result first: in a run of days, the log already holds an earlier day's completion.
            ["until active Canvas/GameOver/GameOverDialog 5",
             "expect-log \"Calling Level Complete\"",
             'expect-text Canvas/GameOver/GameOverDialog/Title "Level Complate"'])


def autoplay(day):
    if P.day(day).delivery:
        return ["# How --autoplay %d plays day %d by itself: the same input a player gives." % (day, day)] + \
            delivery_day(day)
    steps, _ = whole_day(day)
    return ["# How --autoplay %d plays day %d by itself: the same input a player gives." % (day, day)] + steps


def day1_e2e():
    steps, picks = whole_day(1, checks=True)
    total = sum(PRICE[PRODUCTS[i][0]] for i in picks)
    cash = 1000 + WITHDRAWAL - total
    return ["# Day 1 from the objective to the result, through the player's own input: walk to the car,",
            "# drive to the mall, draw cash, take the cart to each of the five shelves, tap each product,",
            "# pay at the counter, and 4 s later the result."] + steps + [
        "expect-profile cash %d" % (cash + 500),
        "expect-profile unlocklevel 2",
        'expect-text Canvas/GameOver/GameOverDialog/Total "%d"' % (cash + 500)]


def refused_checkout():
    """Day 1 with too little cash at the counter: the warning, and the cart still drives."""
    route, _ = shopping(1)
    steps = opening()
    steps.insert(steps.index("# on to the cart, which takes over"), "set-profile cash 10")
    return ["# Day 1 with cash 10 at the counter: the warning instead of the price list; OK closes it, the",
            "# cart still drives, and driving into the counter again warns again."] + steps + route.steps[:-2] + [
        "press %s/Race" % R.CONTROLS,
        "until active Canvas/CashWarningDialog 60",
        "expect-active Canvas/CheckoutDialog false",
        "expect-active %s true" % R.CONTROLS,
        "release %s/Race" % R.CONTROLS,
        "tap Canvas/CashWarningDialog/OkButton",
        "until inactive Canvas/CashWarningDialog 2",
        "press %s/Back" % R.CONTROLS,
        "wait 1",
        "release %s/Back" % R.CONTROLS,
        "press %s/Race" % R.CONTROLS,
        "until active Canvas/CashWarningDialog 3",
        "release %s/Race" % R.CONTROLS,
        "expect-profile cash 10",
        "expect-active Canvas/GameOver/GameOverDialog false"]


# ---- what the distance indicator shows at each stage of day 1 ------------------------------------------
# Worked out from the layout, the way the indicator does it, for the points where the cart's or the
# walker's place is certain; a stage whose figures lie too near a rounding edge or the edge of the view
# is checked by what shows (marker or arrow) or not at all.
GUIDE = "Canvas/HUD/Guidance"
SCREEN = (1280, 720)
FOV = 60.0


def view_of(eye, heading, pitch, point):
    """(distance, in view?, safe distance?, safe view?): the indicator's figures for a camera at `eye`
    looking along `heading` (degrees clockwise from +z), tipped down by `pitch`, and whether each lies
    far enough from an edge (a rounding half, the side of the view, the 1-unit depth) to be checked."""
    h, p = math.radians(heading), math.radians(pitch)
    right = (math.cos(h), 0.0, -math.sin(h))
    forward = (math.sin(h) * math.cos(p), -math.sin(p), math.cos(h) * math.cos(p))
    d = [point[i] - eye[i] for i in range(3)]
    lx = sum(d[i] * right[i] for i in range(3))
    lz = sum(d[i] * forward[i] for i in range(3))
    aspect = SCREEN[0] / SCREEN[1]
    vx = 0.5 + 0.5 * lx / (lz * math.tan(math.radians(FOV / 2)) * aspect) if abs(lz) > 1e-6 else -1
    distance = math.sqrt(sum(v * v for v in d))
    inside = 0.0 <= vx <= 1.0 and lz - 1.0 >= 0.0
    safe_view = min(abs(vx), abs(vx - 1.0)) > 0.03 and abs(lz - 1.0) > 0.2
    return distance, inside, abs(distance % 1.0 - 0.5) > 0.15, safe_view


def expect_guide(distance, inside, safe_distance, safe_view, within=2):
    if not safe_view:
        return ["# (the target lies at the edge of the view here: not checked)"]
    shown, text = ("Marker", "Marker/Distance") if inside else ("Arrow/Image", "ArrowDistance")
    steps = ["until active %s/%s %d" % (GUIDE, shown, within),
             "expect-active %s/%s false" % (GUIDE, "Arrow/Image" if inside else "Marker")]
    if safe_distance:
        value = " " if inside and distance < 3 else "%dm" % round(distance)
        steps.append('until text %s/%s "%s" %d' % (GUIDE, text, value, within))
    return steps


def cart_eye(route):
    """The cart camera's place for the cart's place and heading in the route."""
    h = math.radians(route.heading)
    back = C.CART_CAMERA[2]  # behind the pushing direction
    return (route.x - math.sin(h) * back, C.CART_CAMERA[1], route.z - math.cos(h) * back)


def guidance():
    """Day 1, checking the indicator at each target: the car, the parking point, the cart, each
    product and the counter."""
    car, park = (3.2, 0.5, 8.0), (3.0, 1.0, 52.0)
    checks = {
        # The walker's camera behind the player at the start; the car's behind the car once in.
        "until active Canvas/HUD 2": expect_guide(*view_of((0.0, 2.2, -4.5), 0, 0, car)),
        "until active Canvas/VehicleControls 2": expect_guide(*view_of((car[0], car[1] + 3.0, car[2] - 7.0), 0, 0,
                                                                       park)),
        # At the cash machine the walker stands at its zone, the cart straight ahead.
        "until active Canvas/AtmDialog 1": expect_guide(*view_of(
            (M.AXIS_X, 2.2, M.ATM_ZONE[0][1] - M.ATM_ZONE[1][1] / 2 - 0.35 - 4.5), 0, 0,
            (M.CART_START[0], 0.0, M.CART_START[1])), within=3),
    }
    # The cart, just taken: its camera behind it at the lobby, the first product ahead on the left.
    start = R.Route()
    first = M.product_place(R.shopping_order(day_picks(1))[0])[0]
    distance, inside, _, safe_view = view_of(cart_eye(start), start.heading, C.CART_CAMERA_PITCH, first)
    # (the walker pushes the cart a little as it takes it: no distance here either)
    checks["tap Canvas/CheckListDialog/OkButton"] = expect_guide(distance, inside, False, safe_view)
    steps = []
    for line in opening():
        steps.append(line)
        steps += checks.get(line, [])

    def after_product(route, index, k):
        picks = route.picks
        if k + 1 < len(picks):
            target = M.product_place(picks[k + 1])[0]
            route.steps.append("# now pointing at %s" % PRODUCTS[picks[k + 1]][0])
        else:
            (cx, cz), _ = M.COUNTER_ZONE
            target = (cx, 1.0, cz)
            route.steps.append("# now pointing at the cash counter")
            route.steps.append("expect-active Mall/CashCounter true")
        route.steps += expect_guide(*view_of(cart_eye(route), route.heading, C.CART_CAMERA_PITCH, target))

    def facing_first(route, index, k):
        if k == 0:  # the first product's stage: the cart lined up in its aisle
            # Where the walker pushed the cart when taking it is not known here: marker or arrow only.
            distance, inside, _, safe_view = view_of(cart_eye(route), route.heading, C.CART_CAMERA_PITCH,
                                                     M.product_place(index)[0])
            route.steps.append("# lined up in the aisle of %s" % PRODUCTS[index][0])
            route.steps += expect_guide(distance, inside, False, safe_view)

    route = R.Route()
    route.picks = R.shopping_order(day_picks(1))
    R.shop(route, route.picks, after_product, facing_first)
    R.checkout(route)
    (cx, cz), _ = M.COUNTER_ZONE
    return ["# Day 1, following the distance indicator from target to target: the car, the parking point,",
            "# the cart, each product and the cash counter; the marker while a target is in view, the arrow",
            "# while it is not."] + steps + route.steps + \
        expect_guide(*view_of(cart_eye(route), route.heading, C.CART_CAMERA_PITCH, (cx, 1.0, cz)))


def scripts():
    """Every generated script: path under the repository, and its lines."""
    out = {"assets/autoplay/day%d.txt" % d: autoplay(d) for d in range(1, DAYS + 1)}
    out["tests/e2e/day1_whole.txt"] = day1_e2e()
    out["tests/e2e/refused_checkout.txt"] = refused_checkout()
    out["tests/e2e/guidance.txt"] = guidance()
    out.update(ride_scripts.e2e())
    out.update(outcome_scripts.e2e())
    return out
