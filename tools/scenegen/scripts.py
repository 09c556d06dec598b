"""Scripted plays of whole days, written from the same routes: how --autoplay plays each day
(assets/autoplay/dayN.txt), and the end-to-end scripts of day 1 under tests/e2e.

They use the player's input only: taps, held buttons, the joystick. Times are seconds.
"""

from . import routes as R
from .mall import PRODUCTS
from .products import DAYS, PRICE, day_picks

WITHDRAWAL = 500  # the autoplay's choice at the cash machine


def opening(checks=False):
    """From the objective dialog to the cart: walk to the car, drive to the mall, walk in past the
    cash machine (drawing cash) and into the cart."""
    s = ["until active Canvas/ObjectiveDialog 5",
         "tap Canvas/ObjectiveDialog/OkButton",
         "until active Canvas/HUD 2",
         "# to the car and into it",
         "stick 0 1 1.6",
         "until active Canvas/HUD/CarEnterButton 3",
         "tap Canvas/HUD/CarEnterButton",
         "until active Canvas/VehicleControls 2",
         "# to the mall's parking point on the pedal, and out",
         "press Canvas/VehicleControls/Accelerate",
         "until active Canvas/HUD/CarExitButton 20",
         "release Canvas/VehicleControls/Accelerate",
         "press Canvas/VehicleControls/Brake",
         "wait 3",
         "release Canvas/VehicleControls/Brake",
         "tap Canvas/HUD/CarExitButton",
         "until active Player 2",
         "# straight on into the mall: the cash machine stands by the way in",
         "stick 0 1 12",
         "until active Canvas/AtmDialog 1",
         "tap Canvas/AtmDialog/Withdraw%d" % WITHDRAWAL,
         "until active Canvas/PlayerControls 2"]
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
    s = opening(checks) + route.steps
    if checks:
        total = sum(PRICE[PRODUCTS[i][0]] for i in picks)
        s += ['expect-text Canvas/CheckoutDialog/Total/Value "%d"' % total]
    s += ["tap Canvas/CheckoutDialog/BuyButton",
          "until log \"Calling Level Complete\" 2",
          "until active Canvas/GameOver/GameOverDialog 6",
          'expect-text Canvas/GameOver/GameOverDialog/Title "Level Complate"']
    return s, picks


def autoplay(day):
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


def scripts():
    """Every generated script: path under the repository, and its lines."""
    out = {"assets/autoplay/day%d.txt" % d: autoplay(d) for d in range(1, DAYS + 1)}
    out["tests/e2e/day1_whole.txt"] = day1_e2e()
    return out
