"""The day selection: ten day buttons with their pictures on a strip of two pages, the chosen day's big
picture and label, Start, the rewarded-video button, the page buttons and the lock dialog."""

from .widgets import button, dialog, handler, image, obj, rect, text

ROOT = "/Canvas/LevelSelection"
SCRIPT = "LevelSelectionScript"
DAYS = 10
PER_PAGE = 5
PAGE_WIDTH = 950  # the strip slides one page this far
BUTTON = (160, 90)
# Slots of a page, around the middle of the screen's left half: three above, two below.
SLOTS = [(-180, 90), (0, 90), (180, 90), (-90, -70), (90, -70)]


def day_sprite(day):
    return "day_%d" % day


def on(name, arg=None):
    return handler(ROOT, SCRIPT, name, arg)


def day_button(day):
    page, slot = divmod(day - 1, PER_PAGE)
    x, y = SLOTS[slot]
    path = ROOT + "/Strip/Day%d" % day
    b = button("Day%d" % day, "", [on("PressedLeveButton_OnClick", day), on("ChangeHove", path)],
               pos=(x + page * PAGE_WIDTH, y), size=BUTTON, color=(1, 1, 1, 1))
    b["components"][1]["sprite"] = day_sprite(day)
    b["children"] = [
        text("Label", "Day %d" % day, anchor=(0.5, 0), pos=(0, -20), size=(160, 34), font=22),
        image("Lock", "lock", size=(70, 70), taps=False, active=day != 1),
    ]
    if day == 1:
        b["children"].append(image("Marker", "day_marker", size=(180, 110), taps=False))
    return b


def right_panel():
    # Opaque, over the right half: the strip's other page waits under it.
    return obj("RightPanel", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                               "sizeDelta": [0, -150], "pivot": [0.5, 0.5], "anchoredPosition": [0, -75]},
                              {"type": "Image", "color": [0.08, 0.1, 0.16, 1]}], [
        image("BigImage", day_sprite(1), pos=(0, 95), size=(448, 252), taps=False),
        text("DayNumber", "Day# 1", pos=(0, -62), size=(400, 50), font=36, color=(1, 0.85, 0.4, 1)),
        button("StartButton", "Start", [on("StartButton_OnClick")], pos=(0, -135), size=(260, 76), font=36),
        reward_button(),
    ])


def reward_button():
    b = button("RewardButton", "    Watch a video: +1 day", [on("reward")], pos=(0, -222), size=(380, 60), font=22,
               color=(0.55, 0.85, 0.45, 1), active=False)
    b["children"].append(image("Video", "video", anchor=(0, 0.5), pos=(36, 0), size=(44, 44), taps=False))
    return b


def lock_dialog():
    # A dim layer under the dialog takes the taps meant for the screen behind it.
    box = dialog("Dialog", "This day is locked", "Finish the day before it, or watch a video to open the "
                 "next day.", [button("OkButton", "OK", [on("Locked_OKBUtton_OnClick")], anchor=(0.5, 0),
                                      pos=(0, 50))],
                 size=(700, 360), active=True,
                 extra=[image("Lock", "lock", anchor=(0, 1), pos=(56, -50), size=(72, 72), taps=False)])
    return obj("LockDialog", [rect(stretch=True), {"type": "Image", "color": [0, 0, 0, 0.45]}], [box],
               active=False)


def appearance_clip():
    # Slides in from below; played backwards at twice the speed on the way out.
    return {"name": "LevelSelectionAppearance", "tracks": [
        {"path": "", "property": "position", "keys": [[0, 0, -720, 0], [0.4, 0, 0, 0]]}]}


def day_selection():
    strip = obj("Strip", [rect(anchor=(0.25, 0.5), pos=(0, -40), size=(560, 400))],
                [day_button(d) for d in range(1, DAYS + 1)])
    left = obj("LeftPanel", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                              "sizeDelta": [0, -150], "pivot": [0.5, 0.5], "anchoredPosition": [0, -75]},
                             {"type": "Image", "color": [0.05, 0.07, 0.12, 0.55]}])
    return obj("LevelSelection", [
        rect(stretch=True),
        {"type": "Animation", "clips": [appearance_clip()], "defaultClip": "LevelSelectionAppearance",
         "playAutomatically": False},
        {"type": SCRIPT, "soundManager_Script": "/SoundManager", "loadingScript": "/Canvas/Loading",
         "lockDialog": ROOT + "/LockDialog", "levelImage_Child": ROOT + "/Strip",
         "levelBig_Image": ROOT + "/RightPanel/BigImage", "prevLevel_Button": ROOT + "/PreviousButton",
         "nextLevel_Button": ROOT + "/NextButton", "reward_btn": ROOT + "/RightPanel/RewardButton",
         "locked_Images": [ROOT + "/Strip/Day%d/Lock" % d for d in range(1, DAYS + 1)],
         "levelBig_Sprite": [day_sprite(d) for d in range(1, DAYS + 1)],
         "hover_Image": ROOT + "/Strip/Day1/Marker", "levelNumber_Text": ROOT + "/RightPanel/DayNumber",
         "level_Buttons": [ROOT + "/Strip/Day%d" % d for d in range(1, DAYS + 1)]},
    ], [
        left,
        strip,
        right_panel(),
        button("PreviousButton", "<", [on("PreviousButton_OnClick")], anchor=(0, 0.5), pos=(32, -40),
               size=(52, 110), font=40),
        button("NextButton", ">", [on("NextButton_OnClick")], pos=(-32, -40), size=(52, 110), font=40),
        button("BackButton", "Back", [handler("/Menu", "UIControl", "BackButton_OnClick")], anchor=(0, 0),
               pos=(120, 50), size=(200, 62)),
        lock_dialog(),
    ], active=False)

