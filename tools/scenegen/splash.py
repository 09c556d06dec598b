"""The Splash scene: the title comes in, then the turning logo and the icon; the menu loads after."""

from .widgets import image, obj, rect, text

INTRO_SECONDS = 1.5


def intro():
    # The splash waits for this state to end before it shows the logo.
    return {"type": "Animator", "states": [{"name": "Intro", "length": INTRO_SECONDS, "tracks": [
        {"path": "Title", "property": "position", "keys": [[0, 0, 420, 0], [1.1, 0, 230, 0]]},
        {"path": "Tagline", "property": "position", "keys": [[0, 0, -420, 0], [1.1, 0, -250, 0]]}]}]}


def splash():
    return {"name": "Splash", "objects": [
        obj("Camera", [{"type": "Camera", "background": [0.08, 0.1, 0.16, 1]}], position=[0, 1, -10]),
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                       rect(stretch=True), intro()], [
            text("Title", "Errand City", pos=(0, 420), size=(900, 110), font=72, color=(1, 0.75, 0.2, 1)),
            image("Logo", "logo", pos=(0, -10), size=(300, 300), taps=False, active=False),
            image("Icon", "cart_icon", pos=(175, -120), size=(100, 100), taps=False, active=False),
            text("Tagline", "Shopping for the whole city", pos=(0, -420), size=(900, 50), font=30,
                 color=(0.85, 0.9, 1, 1)),
        ]),
        obj("Splash", [{"type": "SplashScript", "_Animator": "/Canvas", "logo": "/Canvas/Logo",
                        "pizzaIcon": "/Canvas/Icon", "speed": 2.0}]),
        # The advert manager starts the network with the game and stays for the whole run.
        obj("AdManager", [{"type": "AdManager"}], keepAcrossLoads=True),
        obj("Ads", [{"type": "AdEventListener"}]),
    ]}
