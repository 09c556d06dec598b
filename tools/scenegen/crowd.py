"""Pedestrians who walk: on the town's pavements, by the river and in the mall's lobby (Civilian, between
four points of their own), and about the square round the world's origin (WanderingAI).

Each is a person figure on a navigation agent, its walk played as it goes. They have no collider: they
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

    def __init__(self, root):
        self.root = root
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
        return obj(self.root, None, [obj("People", None, self.people), obj("Points", None, self.points)])


def along(x, z0, z1, shift=0.0):
    """Four points along a pavement at x, from z0 to z1, a little to either side of its middle."""
    step = (z1 - z0) / 3
    return [(x + (shift if k % 2 else -shift), z0 + k * step) for k in range(4)]


def across(z, x0, x1, shift=0.0):
    """Four points along a pavement at z, from x0 to x1."""
    step = (x1 - x0) / 3
    return [(x0 + k * step, z + (shift if k % 2 else -shift)) for k in range(4)]
