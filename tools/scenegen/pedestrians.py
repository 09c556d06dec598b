"""People standing about on the pavements and beside the car park: the person figures in their several looks,
idling. (Walking them about is the crowd's work.)"""

from .widgets import obj

# (look, position, facing in degrees, idle pace)
PEOPLE = [
    ("person_a", (-4.4, 0.1, 13.0), 120, 0.9),
    ("person_c", (-4.6, 0.1, 14.6), 60, 1.05),
    ("person_b", (7.4, 0.1, 23.0), -100, 0.95),
    ("person_e", (-5.0, 0.1, 31.5), 90, 1.1),
    # Beside the car park and the mall on the grass, not in the car park: a figure stands solid, and one
    # in a car's way there held the car against the mall's front.
    ("person_d", (-16.8, 0.0, 64.5), 120, 1.0),
    ("person_a", (16.5, 0.0, 73.5), 215, 0.85),
    ("person_b", (-7.0, 0.1, -8.0), 70, 1.0),
]


def pedestrians():
    people = []
    for i, (look, pos, yaw, pace) in enumerate(PEOPLE):
        people.append({"prefab": "Figure", "name": "Pedestrian%d" % (i + 1), "model": look, "position": list(pos),
                       "rotation": [0, yaw, 0],
                       "components": [{"type": "Animator", "speed": pace},
                                      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8,
                                       "center": [0, 0.9, 0]}]})
    return obj("Pedestrians", None, people)
