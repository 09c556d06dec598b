"""The Splash scene."""

from .widgets import obj, rect, text

def splash():
    return {"name": "Splash", "objects": [
        obj("Camera", [{"type": "Camera", "background": [0.08, 0.1, 0.16, 1]}], position=[0, 1, -10]),
        obj("Canvas", [{"type": "Canvas"}, rect(stretch=True)], [
            text("Logo", "Errand City", size=(900, 120), font=72, color=(1, 0.75, 0.2, 1))]),
        obj("Splash", [{"type": "SplashPlaceholder", "seconds": 1.5}]),
    ]}
