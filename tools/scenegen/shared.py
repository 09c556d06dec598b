"""Pieces that stand in more than one scene: the materials, the sound manager and the loading overlay."""

from .widgets import obj, panel, rect, text

MATERIALS = {
    "Grass": [0.47, 0.74, 0.36, 1], "Road": [0.25, 0.25, 0.27, 1], "Building": [0.78, 0.74, 0.68, 1],
    "Mall": [0.55, 0.7, 0.85, 1], "Roof": [0.5, 0.3, 0.25, 1], "Car": [0.85, 0.2, 0.2, 1],
    "Glass": [0.2, 0.3, 0.4, 1], "Player": [0.25, 0.45, 0.9, 1], "Zone": [0.3, 0.9, 0.4, 1],
    "Shelf": [0.6, 0.45, 0.3, 1], "Product": [0.95, 0.85, 0.3, 1], "Cart": [0.7, 0.7, 0.75, 1],
}


# A clear day; the fog takes the horizon's colour so far things fade into the sky.
SKY = {"zenith": [0.24, 0.52, 0.88], "horizon": [0.8, 0.9, 0.97], "sunColor": [1.0, 0.97, 0.86], "sunSize": 2.6}

# The player's car; parked cars take the other colours.
CAR_PAINT = [0.9, 0.22, 0.18, 1]
PARKED_PAINTS = [[0.2, 0.45, 0.85, 1], [0.95, 0.95, 0.93, 1], [0.98, 0.75, 0.2, 1], [0.25, 0.7, 0.45, 1],
                 [0.35, 0.35, 0.4, 1]]


def sound_manager():
    return obj("SoundManager", [
        {"type": "AudioSource"},
        {"type": "SoundManagerScript", "hornAudioSource_Component": "Horn",
         "GameoverAudioSource_Component": "Result", "buttonClick_Clip": "click", "lightOnOff_Clip": "lights",
         "selection_Clip": "select", "mainmenu_Clip": "theme", "horn_Clip": "horn", "seatBelt_Clip": "seatbelt",
         "parkingComplete_Clip": "parking", "levelComplete_Clip": "jingle_win",
         "levelFailed_Clip": "jingle_lose", "xpIncreament_Clip": "coin_up", "xpDecreament_Clip": "coin_down",
         "carPurchased_Clip": "purchase", "timerWarning_Clip": "beep"}],
        # The horn sounds for as long as its button is held ("hornStart" to "hornStop").
        [obj("Horn", [{"type": "AudioSource", "loop": True, "volume": 0.8}]), obj("Result", [{"type": "AudioSource"}])])


def loading_overlay():
    overlay = obj("Overlay", [rect(stretch=True), {"type": "Image", "color": [0.05, 0.06, 0.1, 1]}], [
        text("Caption", "", pos=(0, 60), size=(900, 60), font=34),
        panel("BarBack", (800, 40), color=(0.2, 0.22, 0.3, 1), pos=(0, -20), children=[
            obj("Fill", [rect(stretch=True), {"type": "Image", "color": [0.95, 0.6, 0.15, 1], "imageType": "filled",
                                              "fillAmount": 0.1, "cornerRadius": 20, "shade": 0.35}])]),
        text("Percent", "10%", pos=(0, -80), size=(300, 50), font=30),
    ], active=False)
    return obj("Loading", [rect(stretch=True), {
        "type": "LoadingScript",
        "loading_Text": "Overlay/Caption",
        "loadingPercentage_Text": "Overlay/Percent",
        "loadindInner_Image": "Overlay/BarBack/Fill"}], [overlay])
