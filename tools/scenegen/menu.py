"""The MainMenu scene: the flying menu camera over its 3D place, the menu screens and the loading overlay."""

from .day_selection import day_selection
from .garage import colour_script, colours, garage, garage_screens, ride_script
from .menu_screens import ad_test_panel, exit_dialog, main_menu as main_menu_screen, settings
from .menu_views import VIEW_COUNT, poses, title_sprite
from .menu_world import materials, place
from .shared import SKY, loading_overlay, sound_manager
from .widgets import image, obj, rect

CANVAS = "/Canvas"


def views():
    return obj("Views", None, [obj("View%d" % v, None, **pose) for v, pose in enumerate(poses())])


def camera():
    start = poses()[0]
    return obj("MenuCamera", [
        {"type": "Camera", "fieldOfView": 55, "farClip": 600, "background": SKY["horizon"] + [1]},
        {"type": "MainMenuCameraControl", "views": ["/Views/View%d" % v for v in range(VIEW_COUNT)],
         "titleSprites": [title_sprite(v) for v in range(VIEW_COUNT)], "transitionSpeed": 2.5,
         "sceneTitle_Image": CANVAS + "/Title", "backButton": CANVAS + "/LevelSelection/BackButton"},
    ], **start)


def loading():
    # The menu's overlay also owns the menu music.
    holder = loading_overlay()
    holder["components"][1]["mainMenu_Track"] = "Music"
    holder["children"].append(obj("Music", [{"type": "AudioSource", "clip": "theme", "loop": True}]))
    return holder


def canvas():
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                          rect(stretch=True)], [
        image("Title", title_sprite(0), anchor=(0.5, 1), pos=(0, -72), size=(520, 104), taps=False),
        main_menu_screen(),
        day_selection(),
        settings(),
        garage(),
        colours(),
        exit_dialog(),
        ad_test_panel(),
        loading(),
    ])


def menu_root():
    return obj("Menu", [
        {"type": "UIControl", "_CameraControl": "/MenuCamera", "_SoundManagerScript": "/SoundManager",
         "cash_Text": CANVAS + "/MainMenu/CashPanel/Cash", "gold_Text": CANVAS + "/MainMenu/GoldPanel/Gold",
         "mainMenu_UI": CANVAS + "/MainMenu", "levelSelection_UI": CANVAS + "/LevelSelection",
         "settingDialog_UI": CANVAS + "/Settings", "garage_UI": CANVAS + "/Garage",
         "colours_UI": CANVAS + "/Colours",
         "levelSelection_Animation": CANVAS + "/LevelSelection"},
        {"type": "MainMenuScript", "mainMenu_CameraControl": "/MenuCamera", "loadingScript": CANVAS + "/Loading",
         "soundManager_Script": "/SoundManager", "mainMenu_UI": CANVAS + "/MainMenu",
         "exitDialog_UI": CANVAS + "/ExitDialog", "levelSelection_UI": CANVAS + "/LevelSelection"},
        # Here and not on the dialog, so the stored settings apply as the menu starts.
        {"type": "SettingScript", "_SoundManagerScript": "/SoundManager",
         "toggleGroup": CANVAS + "/Settings/Panel/Quality", "musicToggle": CANVAS + "/Settings/Panel/MusicToggle",
         "soundToggle": CANVAS + "/Settings/Panel/SoundToggle", "MM_Track": CANVAS + "/Loading/Music"},
        ride_script(),
        colour_script(),
        garage_screens(),
    ])


def main_menu():
    objects = [
        materials(),
        # The day's sky and sun over the same town; the fog starts further out for the views from above.
        obj("Sun", [{"type": "Lighting", "fogStart": 110, "fogEnd": 380, "fogColor": SKY["horizon"],
                     "intensity": 0.9, "ambient": [0.46, 0.49, 0.54], "groundAmbient": [0.34, 0.32, 0.29]},
                    dict({"type": "Sky"}, **SKY)], rotation=[58, 18, 0]),
        camera(),
        views(),
        *place(),
        sound_manager(),
        canvas(),
        menu_root(),
        obj("Ads", [{"type": "AdEventListener", "levelSelection": CANVAS + "/LevelSelection"}]),
    ]
    return {"name": "MainMenu", "objects": objects}

