"""The MainMenu scene."""

from .shared import MATERIALS, loading_overlay, sound_manager
from .widgets import BOX, PLANE, button, handler, mesh, obj, panel, rect, text

def main_menu():
    return {"name": "MainMenu", "objects": [
        obj("Materials", None, [obj("Grass", [{"type": "Material", "color": MATERIALS["Grass"]}]),
                                obj("Mall", [{"type": "Material", "color": MATERIALS["Mall"]}])]),
        obj("Sun", [{"type": "Lighting"}], rotation=[50, 30, 0]),
        obj("Camera", [{"type": "Camera"}], position=[0, 4, -12], rotation=[12, 0, 0]),
        obj("Ground", [mesh(PLANE, "Grass")], scale=[6, 1, 6]),
        obj("Mall", [mesh(BOX, "Mall")], position=[0, 3, 12], scale=[16, 6, 6]),
        sound_manager(),
        obj("Canvas", [{"type": "Canvas"}, rect(stretch=True)], [
            text("Title", "Errand City", anchor=(0.5, 1), pos=(0, -90), size=(900, 100), font=64,
                 color=(1, 0.75, 0.2, 1)),
            panel("CashPanel", (300, 60), anchor=(0, 1), pos=(170, -45), children=[
                text("Cash", "0", stretch=True, font=30, color=(1, 0.9, 0.3, 1))]),
            button("StartButton", "Start day 1", [handler("/Menu", "MenuPlaceholder", "StartDay1_OnClick")],
                   pos=(0, -40), size=(360, 90), font=34),
            loading_overlay(),
        ]),
        obj("Menu", [{"type": "MenuPlaceholder", "loadingScript": "/Canvas/Loading",
                      "soundManager_Script": "/SoundManager", "cash_Text": "/Canvas/CashPanel/Cash"}]),
    ]}
