"""Pedestrians who walk: on the town's pavements, by the river and in the mall's lobby (Civilian, between
four points of their own), and about the square round the world's origin (WanderingAI).

Each is a person figure on a navigation agent, its walk played as it goes. The mesh they walk on leaves
out the roads and the car park (walkways.py), so whatever point a walker is sent to, it keeps to the
pavements and the grass; every walker's points lie off the roads. They have no collider: they
take no part in the day's rules and never stand in a vehicle's way, so no route is ever blocked by one.
A walk's pace and the agent's speed go together so the feet do not slide: the figure's stride carries it
STRIDE metres per cycle of its walk state.
"""

from .widgets import obj

LOOKS = ["person_a", "person_b", "person_c", "person_d", "person_e"]
WALK_CYCLE = 0.72        # seconds of the figure's walk state at pace 1
STRIDE = 1.9             # metres a cycle carries the figure
CIVILIAN_PACE = 0.5      # Civilian plays its walk at this pace
WANDERER_PACE = 0.62
AGENT_RADIUS = 0.3


def speed_for(pace):
    return round(STRIDE * pace / WALK_CYCLE, 2)


def _figure(name, look, at, yaw, pace, behaviour, interval):
    return {"prefab": "Figure", "name": name, "model": look, "position": [at[0], 0, at[1]], "rotation": [0, yaw, 0],
            "components": [{"type": "Animator", "speed": pace},
                           {"type": "NavAgent", "speed": speed_for(pace), "radius": AGENT_RADIUS, "height": 1.8,
                            "acceleration": 4, "angularSpeed": 240},
                           dict(behaviour, time=interval),
                           {"type": "PedestrianGait"}]}


class Crowd:
    """Collects walkers and their walking points under one root: /<root>/People and /<root>/Points."""

    def __init__(self, root, components=None):
        self.root = root
        self.components = components  # of the root
        self.people = []
        self.points = []

    def civilian(self, points, interval):
        """A walker between four points (x, z), starting at the first and heading for the second."""
        assert len(points) >= 4, "a Civilian needs four points to choose among"
        n = len(self.people) + 1
        name = "Walker%d" % n
        paths = []
        for k, (x, z) in enumerate(points):
            point = "%s_%d" % (name, k + 1)
            self.points.append(obj(point, position=[x, 0, z]))
            paths.append("/%s/Points/%s" % (self.root, point))
        (x0, z0), (x1, z1) = points[0], points[1]
        behaviour = {"type": "Civilian", "postions": paths, "navMeshAgent": ".",
                     "currentPostion": [x1, 0, z1]}
        self.people.append(_figure(name, LOOKS[n % len(LOOKS)], (x0, z0), (n * 67) % 360, CIVILIAN_PACE,
                                   behaviour, interval))

    def wanderer(self, at, interval):
        n = len(self.people) + 1
        self.people.append(_figure("Wanderer%d" % n, LOOKS[(n * 3) % len(LOOKS)], at, (n * 53) % 360,
                                   WANDERER_PACE, {"type": "WanderingAI"}, interval))

    def count(self):
        return len(self.people)

    def build(self):
        return obj(self.root, self.components, [obj("People", None, self.people), obj("Points", None, self.points)])


def along(x, z0, z1, shift=0.0):
    """Four points along a pavement at x, from z0 to z1, a little to either side of its middle."""
    step = (z1 - z0) / 3
    return [(x + (shift if k % 2 else -shift), z0 + k * step) for k in range(4)]


def across(z, x0, x1, shift=0.0):
    """Four points along a pavement at z, from x0 to x1."""
    step = (x1 - x0) / 3
    return [(x0 + k * step, z + (shift if k % 2 else -shift)) for k in range(4)]


def _walkers_along(crowd, x, spans, interval, shift=0.4):
    for k, (z0, z1) in enumerate(spans):
        crowd.civilian(along(x, z0, z1, shift), interval + (k % 3) * 1.5)


def _walkers_across(crowd, z, spans, interval, shift=0.4):
    for k, (x0, x1) in enumerate(spans):
        crowd.civilian(across(z, x0, x1, shift), interval + (k % 3) * 1.5)


def city():
    """Walkers on the pavements of every street, by the river and round the square at the origin."""
    from . import districts as D
    from .streets import LEFT_KERB, RIGHT_KERB
    c = Crowd("Crowd")
    # The main street, behind its lamps and trees on either side.
    _walkers_along(c, LEFT_KERB - 2.3, [(-38, -26), (-24, -12), (-10, 2), (4, 16), (18, 30), (26, 38), (-30, -18)], 7)
    _walkers_along(c, RIGHT_KERB + 1.0, [(-38, -26), (-24, -12), (-10, 2), (4, 16), (18, 30), (26, 38), (-4, 8)], 8)
    # The riverside: along the quay, and on the pavement in front of the houses.
    quay = D.RIVERSIDE_X - D.HALF - 4.5
    # (The bridge's road cuts the quay at z 0: no walk spans it.)
    _walkers_along(c, quay, [(-44, -28), (-26, -10), (8, 22), (24, 38), (-22, -6), (30, 40)], 9, shift=0.8)
    _walkers_along(c, D.RIVERSIDE_X + D.HALF + 1.7, [(-42, -28), (-24, -6), (6, 20), (22, 36)], 8)
    # The West Road and the South Road, both pavements.
    _walkers_across(c, D.WEST_Z + D.HALF + 1.7, [(-46, -34), (-32, -18)], 8)
    _walkers_across(c, D.WEST_Z - D.HALF - 1.7, [(-46, -34), (-30, -18)], 9)
    _walkers_across(c, D.SOUTH_Z + D.HALF + 1.7, [(-46, -30), (-26, -10), (10, 38)], 8)
    _walkers_across(c, D.SOUTH_Z - D.HALF - 1.7, [(-44, -28), (-24, -6), (8, 36)], 9)
    # Across the bridge, on the Bank Lane.
    _walkers_along(c, D.BANK_X - D.HALF - 1.7, [(-28, -12), (-8, 8), (12, 28)], 8)
    # A few stroll about the square round the world's origin, where the day starts.
    for at in [(-5, -16), (7, -10), (-5, 6), (7, 18), (-5, -2), (7, 2)]:
        c.wanderer(at, 6)
    return c


def mall():
    """Shoppers in the mall's lobby, either side of the way in, clear of the cart's aisles. They never
    leave the hall, so they are drawn as its furniture is: near it, or through its entrance."""
    from . import mall as M
    c = Crowd("Shoppers", [M.interior()])
    right = M.AXIS_X + 3.5, M.INNER_RIGHT_X - 1.2
    left = M.INNER_LEFT_X + 1.2, M.COUNTER_X - 2.8
    front, back = M.FRONT_Z + 1.5, M.FRONT_AISLE_Z - 2.0
    for k in range(5):
        f = k / 4
        z0 = front + f * (back - front) * 0.5
        c.civilian([(right[0] + (k % 2) * 2, z0), (right[1], back - f * 2), (right[0], back), (right[1] - 1, z0 + 1)],
                   6 + k)
        c.civilian([(left[0], z0 + 1), (left[1], back - 1), (left[0] + 1, back), (left[1], z0)], 7 + k)
    return c
