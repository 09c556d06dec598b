"""Scripted plays of a day that goes wrong: a delivery driven into the river (the day fails, nothing is
paid), and a timed day whose time runs out (the revive is refused and the player is late)."""

from . import day_plans as P
from . import delivery_scripts as DS
from . import ride_scripts
from . import water
from .days import DAY_RIDES
from .rides import ride

RESULT = "Canvas/GameOver/GameOverDialog"
FRESH_CASH = 1000


def _water_day():
    """The first delivery day whose way west runs at the river."""
    return min(d.number for d in P.DAYS if d.delivery and d.delivery.route[:3] == P.WEST)


def _late_day():
    return min(d.number for d in P.DAYS if d.timed)


def into_the_water():
    day = _water_day()
    r = ride(DAY_RIDES[day])
    d = DS.driver(r)
    corner, riverside = P.WEST[1], P.WEST[2]
    # Let go at full speed just short of the quay: the car runs on over its edge.
    quay = (water.RIVER_EAST + 4.0, riverside[1])
    return (["# Day %d: straight on at the riverside instead of turning, over the quay and into the river." % day,
             "# The day fails: the failure title, its line about the pizzas, and no reward paid."] +
            ride_scripts.start() + ride_scripts.get_in(r) + DS.drive(d, [P.START, corner, quay], stand=False) +
            ["until active %s 6" % RESULT,
             'expect-text %s/Title "LEVEL FAILED!"' % RESULT,
             'expect-text %s/Bottom "[ Alas! You destroy pizzas into water.]"' % RESULT,
             'expect-text %s/Reward "0"' % RESULT,
             "expect-profile cash %d" % FRESH_CASH,
             "expect-active %s/NextButton false" % RESULT], day)


def late():
    day = _late_day()
    return (["# Day %d: the timer runs out while the player stands at the start; the revive is refused, so the" % day,
             "# day ends late and pays nothing."] + ride_scripts.start() +
            ["expect-active Canvas/HUD/TimerPanel true",
             "until active Canvas/GameOver/ReviveDialog 90",
             'expect-text Canvas/HUD/TimerPanel/Time "0:00"',
             "tap Canvas/GameOver/ReviveDialog/NoButton",
             "until active %s 3" % RESULT,
             'expect-text %s/Title "YOU ARE LATE!"' % RESULT,
             "expect-profile cash %d" % FRESH_CASH], day)


def revived():
    """The same timed day revived: the game stays stopped while the video plays, then gives 30 s more."""
    day = _late_day()
    return (["# Day %d: the time runs out and the revive is taken. While its video plays the game stays stopped;" % day,
             "# after it the day is back in play with 30 s on the clock."] + ride_scripts.start() +
            ["until active Canvas/GameOver/ReviveDialog 90",
             "tap Canvas/GameOver/ReviveDialog/YesButton",
             "until advert video 3",
             "wait 5",
             "expect-active Canvas/HUD false",
             "until advert none 30",
             "until active Canvas/HUD 2",
             'expect-text Canvas/HUD/TimerPanel/Time "0:30"',
             "wait 2",
             'expect-text Canvas/HUD/TimerPanel/Time "0:28"',
             "expect-active Canvas/GameOver/GameOverDialog false"], day)


def e2e():
    """The scripts by their place in the source tree, and the day each is played on."""
    (water_steps, water_day), (late_steps, late_day) = into_the_water(), late()
    revived_steps, revived_day = revived()
    return {"tests/e2e/day%d_into_water.txt" % water_day: water_steps, "tests/e2e/day%d_late.txt" % late_day: late_steps,
            "tests/e2e/day%d_revived.txt" % revived_day: revived_steps}
