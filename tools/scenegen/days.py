"""The ten day objects the gameplay scene activates one of."""

from .widgets import CYLINDER, mesh, obj

def day_objects():
    days = []
    for d in range(1, 11):
        # Day 1 is built out in the shared city; the other days mark their place for their own content.
        days.append(obj("Day%d" % d, None, [obj("Sign", [mesh(CYLINDER, "Zone")], position=[-2, 1, 2],
                                                scale=[0.2, 1, 0.2])], active=False))
    return obj("LevelsObject", None, days)
