"""Routes of the cart through the hall: the order a day's products are visited in, and the button presses
that drive the cart there, as steps of a scripted play.

The cart goes up and down the aisles in turn (up the first from the lobby, down the next from the back
cross aisle, and so on), and to the cash counter along the front cross aisle. A straight drive into a
zone holds Race until the zone hides the cart controls; every other drive and every turn is a timed
press, worked out from the cart's speeds.
"""

from . import cart as C
from . import mall as M

CONTROLS = "Canvas/CartControls"
FRAME = 1.0 / 60.0  # a timed press lasts one frame longer than its wait; the script waits that much less

# Push headings in degrees, clockwise from +z seen from above.
UP, RIGHT, DOWN, LEFT = 0, 90, 180, 270


def lane_of(index):
    _, _, lane = M.product_place(index)
    return M.LANE_X.index(lane)


def shopping_order(picks):
    """The day's products in the order the cart meets them going up and down the aisles."""
    by_lane = {}
    for i in picks:
        by_lane.setdefault(lane_of(i), []).append(i)
    order, going_up = [], True
    for lane in sorted(by_lane):
        zs = sorted(by_lane[lane], key=lambda i: M.product_place(i)[0][2], reverse=not going_up)
        order += zs
        going_up = not going_up
    return order


class Route:
    """The cart's place and heading as the steps drive it, and the steps so far."""

    def __init__(self):
        self.x, self.z = M.CART_START
        self.heading = UP
        self.steps = []

    def hold(self, button, seconds, why):
        self.steps += ["press %s/%s" % (CONTROLS, button), "wait %.3f" % max(0.0, seconds - FRAME),
                       "release %s/%s" % (CONTROLS, button)]
        if why:
            self.steps[-3] += "  # " + why

    def turn(self, heading):
        delta = (heading - self.heading + 540) % 360 - 180
        if delta == -180:
            delta = 180
        if delta:
            self.hold("Right" if delta > 0 else "Left", abs(delta) / C.TURN_SPEED,
                      "turn %s %d degrees" % ("right" if delta > 0 else "left", abs(delta)))
        self.heading = heading

    def drive(self, to_x=None, to_z=None):
        distance = abs(to_x - self.x) if to_x is not None else abs(to_z - self.z)
        if distance > 1e-6:
            self.hold("Race", distance / C.MOVE_SPEED, "%.1f m" % distance)
        if to_x is not None:
            self.x = to_x
        if to_z is not None:
            self.z = to_z

    def drive_into(self, zone_z0, zone_z1, until, seconds):
        """Straight along z into a zone that lies ahead; the zone's own reaction ends the press."""
        self.steps += ["press %s/Race" % CONTROLS, "until %s %d" % (until, seconds)]
        # The cart's pushing end stops at the zone's near edge.
        self.z = zone_z0 - C.HALF_LENGTH if self.heading == UP else zone_z1 + C.HALF_LENGTH

    def cross_to(self, x, cross_z):
        """Along the cross aisle at cross_z to the lane at x (turning round first if it lies behind)."""
        self.turn(UP if cross_z > self.z else DOWN)
        self.drive(to_z=cross_z)
        self.turn(RIGHT if x > self.x else LEFT)
        self.drive(to_x=x)

    def go_to_zone(self, x, z0, z1, until, seconds, cross_z=None, lined_up=None):
        """Drive so that the cart enters the zone spanning z0..z1 in the lane at x; lined_up(route) may add
        steps once the cart faces the zone down its lane."""
        if abs(x - self.x) > 1e-6:
            if cross_z is None:
                # The cross aisle ahead of the cart, or behind it when none is ahead.
                ahead = [c for c in (M.FRONT_AISLE_Z, M.BACK_AISLE_Z)
                         if (c - self.z) * (1 if self.heading == UP else -1) > 0]
                cross_z = min(ahead, key=lambda c: abs(c - self.z)) if ahead else \
                    min((M.FRONT_AISLE_Z, M.BACK_AISLE_Z), key=lambda c: abs(c - self.z))
            self.cross_to(x, cross_z)
        self.turn(UP if z0 > self.z else DOWN)
        if lined_up:
            lined_up(self)
        self.drive_into(z0, z1, until, seconds)


def shop(route, picks, on_product=None, lined_up=None):
    """Steps that drive to each product of the ordered list, tap it and wait for it to land in the cart.
    on_product(route, index, k) may add steps once the k-th product is in the cart, lined_up(route, index,
    k) once the cart faces its zone."""
    for k, i in enumerate(picks):
        (zx, zz), (_, zd) = M.product_zone(i)
        route.steps.append("# %d: %s" % (k + 1, M.PRODUCTS[i][0]))
        route.go_to_zone(zx, zz - zd / 2, zz + zd / 2, "inactive " + CONTROLS, 30,
                         lined_up=(lambda r, i=i, k=k: lined_up(r, i, k)) if lined_up else None)
        route.steps += ["until active Mall/Cart/ProductCamera 2",
                        "tap %s/%s" % (M.item_path(i)[1:], M.PRODUCTS[i][0]),
                        "until active %s 12" % CONTROLS]
        if on_product:
            on_product(route, i, k)


def checkout(route):
    """Steps that drive from the last shelf to the cash counter, until the price list shows."""
    (cx, cz), (_, cd) = M.COUNTER_ZONE
    route.steps.append("# to the cash counter")
    route.go_to_zone(cx, cz - cd / 2, cz + cd / 2, "active Canvas/CheckoutDialog", 60, cross_z=M.FRONT_AISLE_Z)
