"""The ten day objects the gameplay scene activates one of; what each holds is in day_plans.py."""

from .day_plans import DAYS, level_object
from .widgets import obj


def day_objects():
    return obj("LevelsObject", None, [level_object(d.number) for d in DAYS])
