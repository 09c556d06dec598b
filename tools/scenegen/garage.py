"""The garage's screens: the ride selection (a tab per kind, the kind's ride buttons, the data sheet, Equip,
the coming-soon button and dialog) and the character colour preview."""

from .menu_views import COLOURS, GARAGE_KINDS
from .menu_world import OUTFIT_MATERIAL, ride_path
from .outfits import OUTFITS, outfit_texture
from .rides import KIND_NAMES, RIDES, of_kind, sheet
from .widgets import MIDDLE_LEFT, button, dialog, handler, image, obj, panel, rect, text

GARAGE = "/Canvas/Garage"
COLOUR_SCREEN = "/Canvas/Colours"
MENU = "/Menu"
RIDE_SCRIPT = "RideSelectionScript"
COLOUR_SCRIPT = "CharacterSelectionScript"
LISTS = ["cycleScroller", "bikeScroller", "carScroller", "vanScroller", "droneScroller"]
TAB_COLOUR = (0.35, 0.65, 0.95, 1)
GREEN = (0.2, 0.72, 0.35, 1)
BUTTON = (170, 92)


def on(component, name, arg=None):
    return handler(MENU, component, name, arg)


def ride_button_path(r):
    return GARAGE + "/List%d/Ride%d" % (r.kind, r.number)


def ride_button(r, x):
    b = button("Ride%d" % r.number, r.name, [on(RIDE_SCRIPT, "PressedCarButton_OnClick", r.number),
                                             on(RIDE_SCRIPT, "ChangeHove", ride_button_path(r))],
               pos=(x, 0), size=BUTTON, font=20, color=(0.93, 0.95, 1.0, 1), label_color=(0.1, 0.12, 0.2, 1))
    b["children"].append(image("Lock", "lock", anchor=(1, 1), pos=(-18, -18), size=(40, 40), taps=False))
    if r.number == 1:
        b["children"].append(image("Marker", "day_marker", size=(BUTTON[0] + 20, BUTTON[1] + 20), taps=False))
    return b


def ride_list(kind):
    rides = of_kind(kind)
    step = BUTTON[0] + 16
    x0 = -step * (len(rides) - 1) / 2
    return obj("List%d" % kind, [rect(anchor=(0.5, 0), pos=(-90, 160), size=(800, 100))],
               [ride_button(r, x0 + i * step) for i, r in enumerate(rides)], active=kind == GARAGE_KINDS[0])


def row(name, caption, y, value=""):
    return [text(name + "Caption", caption, anchor=(0, 1), pos=(95, y), size=(150, 34), font=20,
                 color=(0.75, 0.8, 0.9, 1), align=MIDDLE_LEFT),
            text(name, value, anchor=(0, 1), pos=(250, y), size=(170, 34), font=24, bold=True,
                 color=(1, 0.86, 0.3, 1), align=MIDDLE_LEFT)]


def data_sheet():
    first = sheet(RIDES[0])
    return panel("Sheet", (360, 330), anchor=(1, 0.5), pos=(-210, 60), children=[
        text("Name", first["name"], anchor=(0.5, 1), pos=(0, -36), size=(330, 46), font=32, bold=True),
        *row("Power", "Power", -95, first["power"]),
        *row("Speed", "Top speed", -140, first["speed"]),
        *row("Weight", "Weight", -185, first["weight"]),
        button("EquipButton", "Equip", [on(RIDE_SCRIPT, "EquipButton_OnClick")], anchor=(0.5, 0), pos=(0, 56),
               size=(240, 70), font=30, color=GREEN, active=False),
        panel("Equipped", (240, 70), anchor=(0.5, 0), pos=(0, 56), color=(0.1, 0.3, 0.16, 0.95), active=False,
              children=[text("Label", "Equipped", stretch=True, font=28, bold=True, color=(0.6, 1, 0.65, 1))]),
        button("ComingSoonButton", "Coming soon", [on(RIDE_SCRIPT, "ComingSoonButton_OnClick")],
               anchor=(0.5, 0), pos=(0, 56), size=(240, 70), font=26, color=(0.6, 0.62, 0.7, 1)),
    ])


def coming_soon(script, what):
    box = dialog("Dialog", "Coming soon", "This %s is not in your garage yet. Keep playing: new ones are on "
                 "their way!" % what, [button("CloseButton", "OK", [on(script, "CancelComingSoon_Dialog")],
                                             anchor=(0.5, 0), pos=(0, 50))], size=(640, 340), active=True)
    return obj("ComingSoonDialog", [rect(stretch=True), {"type": "Image", "color": [0, 0, 0, 0.45]}], [box],
               active=False)


def ride_script():
    return {"type": RIDE_SCRIPT, "carSpecification": [sheet(r) for r in RIDES], "soundManager_Script": "/SoundManager",
            "equipButton": GARAGE + "/Sheet/EquipButton", "equipImage": GARAGE + "/Sheet/Equipped",
            "comingSoon_Button": GARAGE + "/Sheet/ComingSoonButton", "hoveImage": ride_button_path(RIDES[0]) + "/Marker",
            "Cars": [ride_path(r) for r in RIDES],
            "lockedImage": [ride_button_path(r) + "/Lock" for r in RIDES],
            "comingSoon_Dailog": GARAGE + "/ComingSoonDialog",
            "vehicleName": GARAGE + "/Sheet/Name", "power_Text": GARAGE + "/Sheet/Power",
            "weight_Text": GARAGE + "/Sheet/Weight", "speed_Text": GARAGE + "/Sheet/Speed",
            **{field: GARAGE + "/List%d" % kind for field, kind in zip(LISTS, GARAGE_KINDS)}}


def garage():
    tabs = [button("Kind%d" % kind, KIND_NAMES[kind], [on(RIDE_SCRIPT, "ChangeVehicle_Type", kind)],
                   anchor=(0.5, 0), pos=(-480 + i * 190, 56), size=(176, 62), font=22, color=TAB_COLOUR)
            for i, kind in enumerate(GARAGE_KINDS)]
    return obj("Garage", [rect(stretch=True)], [
        *[ride_list(kind) for kind in GARAGE_KINDS],
        data_sheet(),
        *tabs,
        button("ColoursButton", "Colours", [on("GarageScreens", "ColourButton_OnClick", COLOURS)], anchor=(0.5, 0),
               pos=(480, 56), size=(176, 62), font=22, color=(0.85, 0.45, 0.85, 1)),
        button("FeedbackButton", "Feedback", [on(RIDE_SCRIPT, "FeedbackButton_OnClick")], anchor=(0, 1),
               pos=(120, -175), size=(190, 58), font=22, color=(0.55, 0.85, 0.45, 1)),
        button("BackButton", "Back", [on("GarageScreens", "BackButton_OnClick")], anchor=(0, 1), pos=(120, -105),
               size=(190, 58), font=24),
        coming_soon(RIDE_SCRIPT, "ride"),
    ], active=False)


# ---- the colour preview ---------------------------------------------------------------------------------

def colour_button_path(c):
    return COLOUR_SCREEN + "/Swatches/Colour%d" % c


def colour_button(c, name):
    x = (c - 1) % 3 * 110 - 110
    y = 60 - (c - 1) // 3 * 110
    b = button("Colour%d" % c, None, [on(COLOUR_SCRIPT, "PressedColorButton_OnClick", c),
                                      on(COLOUR_SCRIPT, "ChangeHove", colour_button_path(c))],
               pos=(x, y), size=(96, 96), color=(1, 1, 1, 1))
    b["components"][1]["sprite"] = outfit_texture(c)
    if c == 1:
        b.setdefault("children", []).append(image("Marker", "day_marker", size=(116, 116), taps=False))
    return b


def colour_script():
    return {"type": COLOUR_SCRIPT, "_soundManagerScripts": "/SoundManager",
            "equipImage": COLOUR_SCREEN + "/Equipped", "comingSoon_Button": COLOUR_SCREEN + "/ComingSoonButton",
            "comingSoon_Dailog": COLOUR_SCREEN + "/ComingSoonDialog",
            "hoveImage": colour_button_path(1) + "/Marker",
            "characterMaterial": "/Materials/" + OUTFIT_MATERIAL,
            "charaterTextures": [outfit_texture(c) for c in range(1, len(OUTFITS) + 1)]}


def colours():
    swatches = obj("Swatches", [rect(anchor=(1, 0.5), pos=(-230, 40), size=(340, 240))],
                   [colour_button(c, n) for c, n in enumerate(OUTFITS, start=1)])
    return obj("Colours", [rect(stretch=True)], [
        panel("Panel", (400, 420), anchor=(1, 0.5), pos=(-230, 10), children=[
            text("Title", "Outfit colour", anchor=(0.5, 1), pos=(0, -34), size=(360, 44), font=30, bold=True)]),
        swatches,
        panel("Equipped", (240, 66), anchor=(1, 0.5), pos=(-230, -150), color=(0.1, 0.3, 0.16, 0.95),
              active=False, children=[text("Label", "Equipped", stretch=True, font=28, bold=True,
                                           color=(0.6, 1, 0.65, 1))]),
        button("ComingSoonButton", "Coming soon", [on(COLOUR_SCRIPT, "ComingSoonButton_OnClick")], anchor=(1, 0.5),
               pos=(-230, -150), size=(240, 66), font=26, color=(0.6, 0.62, 0.7, 1), active=False),
        button("FeedbackButton", "Feedback", [on(COLOUR_SCRIPT, "FeedbackButton_OnClick")], anchor=(0, 1),
               pos=(120, -175), size=(190, 58), font=22, color=(0.55, 0.85, 0.45, 1)),
        button("BackButton", "Back", [on("GarageScreens", "ColourBackButton_OnClick")], anchor=(0, 1),
               pos=(120, -105), size=(190, 58), font=24),
        coming_soon(COLOUR_SCRIPT, "colour"),
    ], active=False)


def garage_screens():
    return {"type": "GarageScreens", "_SoundManagerScript": "/SoundManager", "garage_UI": GARAGE,
            "colours_UI": COLOUR_SCREEN, "rideSelection": MENU, "characterSelection": MENU}
