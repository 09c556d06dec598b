"""The menu's screens besides the day selection: the main menu, the settings dialog, the exit
confirmation and the advert test panel (the garage is in garage.py)."""

from .menu_views import DAY_SELECTION, EXIT, GARAGE_KINDS, SETTINGS
from .widgets import MIDDLE_LEFT, button, dialog, handler, image, obj, panel, rect, text, toggle

MENU = "/Menu"
SETTINGS_DIALOG = "/Canvas/Settings"
PRIVACY_URL = "https://errandcity.example.com/privacy"


def on(component, name, arg=None, target=MENU):
    return [handler(target, component, name, arg)]


def money(name, icon, pos, value_name):
    return panel(name, (230, 64), anchor=(1, 1), pos=pos, children=[
        image("Icon", icon, anchor=(0, 0.5), pos=(36, 0), size=(48, 48), taps=False),
        text(value_name, "0", anchor=(0, 0.5), pos=(140, 0), size=(150, 56), font=32, color=(1, 0.9, 0.3, 1),
             align=MIDDLE_LEFT)])


def main_menu():
    return obj("MainMenu", [rect(stretch=True)], [
        money("CashPanel", "coin", (-140, -50), "Cash"),
        money("GoldPanel", "gem", (-140, -126), "Gold"),
        button("PlayButton", "Play", on("MainMenuScript", "LevelSelectButton_OnClick", DAY_SELECTION),
               anchor=(0.5, 0), pos=(0, 150), size=(340, 110), font=48),
        button("GarageButton", "Garage", on("GarageScreens", "GarageButton_OnClick", GARAGE_KINDS[0]),
               anchor=(0.5, 0), pos=(-350, 140), size=(250, 84), font=32, color=(0.35, 0.65, 0.95, 1)),
        button("SettingsButton", "Settings", on("UIControl", "SettingButton_OnClick", SETTINGS),
               anchor=(0.5, 0), pos=(350, 140), size=(250, 84), font=32, color=(0.35, 0.65, 0.95, 1)),
        button("RateButton", "Rate us", on("SettingScript", "RateUs_Button_OnClick"), anchor=(0, 0),
               pos=(120, 50), size=(200, 62), font=24, color=(0.55, 0.85, 0.45, 1)),
        button("MoreGamesButton", "More games", on("SettingScript", "MoreGame_Button_OnClick"), anchor=(0, 0),
               pos=(340, 50), size=(220, 62), font=24, color=(0.55, 0.85, 0.45, 1)),
        button("ExitButton", "Exit", on("MainMenuScript", "ExitButton_OnClick", EXIT), anchor=(1, 0),
               pos=(-120, 50), size=(200, 62), font=26, color=(0.9, 0.35, 0.3, 1)),
    ])


def settings():
    quality_group = SETTINGS_DIALOG + "/Panel/Quality"
    words = [("Low", "low"), ("Medium", "medium"), ("High", "high")]
    quality = obj("Quality", [rect(pos=(0, 100), size=(660, 70)), {"type": "ToggleGroup"}], [
        toggle(label, label, on("SettingScript", "QualityToggleChange", word), pos=(-215 + i * 215, 0),
               size=(190, 60), group=quality_group) for i, (label, word) in enumerate(words)])
    body = [
        text("GraphicsCaption", "Graphics", anchor=(0.5, 1), pos=(0, -40), size=(600, 40), font=28,
             color=(1, 0.85, 0.4, 1)),
        quality,
        text("SoundCaption", "Sound", pos=(0, 40), size=(600, 40), font=28, color=(1, 0.85, 0.4, 1)),
        toggle("MusicToggle", "Music", on("SettingScript", "MusicToggle_OnClick"), pos=(-120, -15), size=(200, 60)),
        toggle("SoundToggle", "Sound", on("SettingScript", "SoundToggle_OnClick"), pos=(120, -15), size=(200, 60)),
        button("RateButton", "Rate us", on("SettingScript", "RateUs_Button_OnClick"), pos=(-220, -105),
               size=(200, 60), font=24, color=(0.55, 0.85, 0.45, 1)),
        button("MoreGamesButton", "More games", on("SettingScript", "MoreGame_Button_OnClick"), pos=(0, -105),
               size=(200, 60), font=24, color=(0.55, 0.85, 0.45, 1)),
        button("PrivacyButton", "Privacy", on("SettingScript", "Privacy_Button_OnClick", PRIVACY_URL),
               pos=(220, -105), size=(200, 60), font=24, color=(0.55, 0.85, 0.45, 1)),
        button("BackButton", "Back", on("SettingScript", "SettingBackButton_OnClick"), anchor=(0.5, 0),
               pos=(0, 50), size=(220, 64)),
    ]
    return obj("Settings", [rect(stretch=True)], [panel("Panel", (760, 470), pos=(0, -50), children=body)],
               active=False)


def exit_dialog():
    return dialog("ExitDialog", "Leave the city?", "Your cash and days are kept for next time.", [
        button("YesButton", "Yes", on("MainMenuScript", "YesExitButton_OnClick"), anchor=(0.5, 0), pos=(-140, 60),
               color=(0.9, 0.35, 0.3, 1)),
        button("NoButton", "No", on("MainMenuScript", "NoExitButton_OnClick"), anchor=(0.5, 0), pos=(140, 60)),
    ], size=(640, 360))


def ad_test_panel():
    ops = ["CreateBanner", "HideBanner", "ShowBanner", "DestroyBanner", "LoadInterstitial", "ShowInterstitial",
           "LoadRV", "ShowRV"]
    buttons = [button(op, op, on("AdTestPanel", op, target="/Canvas/AdTestPanel"), pos=(-150 + (i % 2) * 300,
                                                                                        150 - (i // 2) * 80),
                      size=(260, 60), font=20) for i, op in enumerate(ops)]
    o = panel("AdTestPanel", (660, 420), children=buttons, active=False)
    o["components"].append({"type": "AdTestPanel"})
    return o
