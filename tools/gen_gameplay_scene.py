#!/usr/bin/env python3
"""Writes the scene files: GamePlay.json (the day scene with its city, vehicle, player, HUD and dialogs)
and the stand-in Splash.json and MainMenu.json until the front end exists.

The scenes are generated so their many widgets stay consistent; edit this file and run it again:
    python3 tools/gen_gameplay_scene.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")

BOX, SPHERE, CYLINDER, CAPSULE, PLANE = 0, 1, 2, 3, 4
MIDDLE_LEFT, MIDDLE_CENTER = 3, 4


def obj(name, components=None, children=None, **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(kind, material):
    return {"type": "MeshRenderer", "mesh": kind, "material": "/Materials/" + material}


def block(name, pos, size, material, tag=None, walkable=False):
    """A solid box: drawn and colliding."""
    o = obj(name, [mesh(BOX, material), {"type": "BoxCollider", "size": [1, 1, 1], "walkable": walkable}],
            position=pos, scale=size)
    if tag:
        o["tag"] = tag
    return o


def zone(name, tag, pos, size):
    """A trigger volume the player or the vehicle drives into."""
    return obj(name, [{"type": "BoxCollider", "size": size, "isTrigger": True}], position=pos, tag=tag)


# ---- widgets -------------------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size)})
    r["pivot"] = list(pivot if pivot else (0.5, 0.5))
    r["anchoredPosition"] = list(pos)
    return r


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 50), font=28, color=(1, 1, 1, 1), stretch=False,
         align=MIDDLE_CENTER):
    return obj(name, [rect(anchor, pos, size, stretch=stretch),
                      {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": list(color)}])


def panel(name, size, color=(0.08, 0.1, 0.16, 0.92), children=None, active=True, anchor=(0.5, 0.5), pos=(0, 0)):
    o = obj(name, [rect(anchor, pos, size), {"type": "Image", "color": list(color)}], children)
    if not active:
        o["active"] = False
    return o


def handler(target, component, name, arg=None):
    h = {"target": target, "component": component, "handler": name}
    if arg is not None:
        h["arg"] = arg
    return h


def button(name, label, on_click=None, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 64), color=(0.95, 0.6, 0.15, 1),
           active=True, on_press=None, on_release=None, font=26):
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    if on_press:
        b["onPress"] = on_press
    if on_release:
        b["onRelease"] = on_release
    o = obj(name, [rect(anchor, pos, size), {"type": "Image", "color": list(color)}, b],
            [text("Label", label, stretch=True, font=font, color=(0.08, 0.08, 0.1, 1))])
    if not active:
        o["active"] = False
    return o


GM = "/GameManager"
PLAY = lambda h, arg=None: [handler(GM, "GamePlayScript", h, arg)]
OVER = lambda h: [handler("/Canvas/GameOver", "GameOverScript", h)]
DRIVE = "/Car"


def hud():
    return obj("HUD", [rect(stretch=True)], [
        button("PauseButton", "II", PLAY("PauseButton_OnClick"), anchor=(1, 1), pos=(-60, -50), size=(80, 70)),
        button("CheckListButton", "List", PLAY("CheeckListButton_OnClick"), anchor=(1, 1), pos=(-160, -50),
               size=(100, 70)),
        panel("CashPanel", (260, 60), anchor=(0, 1), pos=(150, -45), children=[
            text("Cash", "0", stretch=True, font=30, color=(1, 0.9, 0.3, 1))]),
        button("CarEnterButton", "Get in", PLAY("CarEnterButton_OnClick"), anchor=(1, 0), pos=(-150, 220),
               size=(200, 80), active=False),
        button("CarExitButton", "Get out", PLAY("CarExitButton_OnClick"), anchor=(1, 0), pos=(-150, 320),
               size=(200, 80), active=False),
    ])


def player_controls():
    return obj("PlayerControls", [rect(stretch=True)], [
        obj("Joystick", [rect((0, 0), (170, 170), (300, 300)),
                         {"type": "Joystick", "background": "Base", "handle": "Base/Knob"}], [
            obj("Base", [rect(size=(220, 220)), {"type": "Image", "color": [1, 1, 1, 0.25]}], [
                obj("Knob", [rect(size=(100, 100)), {"type": "Image", "color": [1, 1, 1, 0.6],
                                                     "raycastTarget": False}])])])])


def pedal(name, label, handler_name, value, anchor, pos, size=(150, 120)):
    return button(name, label, anchor=anchor, pos=pos, size=size, color=(0.9, 0.9, 0.9, 0.7),
                  on_press=[handler(DRIVE, "DriveInput", handler_name, value)],
                  on_release=[handler(DRIVE, "DriveInput", handler_name, 0.0)])


def vehicle_controls():
    return obj("VehicleControls", [rect(stretch=True)], [
        pedal("Left", "<", "Steer", -1.0, (0, 0), (110, 110)),
        pedal("Right", ">", "Steer", 1.0, (0, 0), (280, 110)),
        pedal("Accelerate", "Go", "Throttle", 1.0, (1, 0), (-110, 110)),
        pedal("Brake", "Stop", "Brake", 1.0, (1, 0), (-280, 110)),
    ], active=False)


def dialog(name, title, body, buttons, active=False, size=(700, 420), extra=None):
    children = [text("Title", title, anchor=(0.5, 1), pos=(0, -50), size=(640, 60), font=40)]
    if body is not None:
        children.append(text("Body", body, pos=(0, 30), size=(620, 160), font=24))
    children += extra or []
    children += buttons
    return panel(name, size, active=active, children=children)


def checklist_dialog():
    rows = []
    for i in range(5):
        y = 120 - i * 56
        rows.append(obj("Item%d" % (i + 1), [rect(pos=(0, y), size=(560, 50)),
                                            {"type": "Toggle", "interactable": False,
                                             "graphic": "Tick"}], [
            obj("Box", [rect((0, 0.5), (24, 0), (40, 40)), {"type": "Image", "color": [1, 1, 1, 0.9]}]),
            obj("Tick", [rect((0, 0.5), (24, 0), (26, 26)), {"type": "Image", "color": [0.2, 0.75, 0.3, 1]}]),
            text("Label", "", anchor=(0, 0.5), pos=(320, 0), size=(480, 44), font=26, align=MIDDLE_LEFT)]))
    return dialog("CheckListDialog", "Shopping list", None,
                  [button("OkButton", "OK", PLAY("OkButtonCheeckList_OnClick"), anchor=(0.5, 0), pos=(0, 50))],
                  size=(640, 480), extra=rows)


def pause_dialog():
    return dialog("PauseDialog", "Paused", None, [
        button("ResumeButton", "Resume", PLAY("ResumeButton_OnClick"), pos=(0, 40), size=(300, 64)),
        button("RestartButton", "Restart", PLAY("RestartButton_OnClick"), pos=(0, -40), size=(300, 64)),
        button("MainMenuButton", "Main menu", PLAY("MainMenuButton_OnClick"), pos=(0, -120), size=(300, 64)),
    ], size=(500, 420))


def game_over():
    dlg = dialog("GameOverDialog", "Result", None, [
        button("NextButton", "Next", OVER("NextButton_OnClick"), anchor=(0.5, 0), pos=(220, 60)),
        button("RestartButton", "Restart", OVER("RestartButton_OnClick"), anchor=(0.5, 0), pos=(0, 60)),
        button("MainMenuButton", "Menu", OVER("MainMenuButton_OnClick"), anchor=(0.5, 0), pos=(-220, 60)),
    ], size=(820, 560), extra=[
        obj("Manager", [rect((0, 0.5), (130, 40), (180, 220)),
                        {"type": "Image", "sprite": "manager_happy", "color": [1, 1, 1, 1]}]),
        text("RewardCaption", "Reward", pos=(80, 110), size=(300, 40), font=24),
        text("Reward", "0", pos=(300, 110), size=(200, 40), font=30, color=(1, 0.9, 0.3, 1)),
        text("TotalCaption", "Cash", pos=(80, 50), size=(300, 40), font=24),
        text("Total", "0", pos=(300, 50), size=(200, 40), font=30, color=(1, 0.9, 0.3, 1)),
        text("Bottom", "", pos=(0, -60), size=(760, 90), font=20),
    ])
    rate = dialog("RateUsDialog", "Enjoying the game?", "Rate us in the store.", [
        button("YesButton", "Yes", OVER("RateUs_Yes"), anchor=(0.5, 0), pos=(-120, 50)),
        button("NoButton", "No", OVER("RateUs_No"), anchor=(0.5, 0), pos=(120, 50))], size=(560, 340))
    revive = dialog("ReviveDialog", "Revive?", "Watch a video to keep going.", [
        button("YesButton", "Yes", OVER("Revive_Yes"), anchor=(0.5, 0), pos=(-120, 50)),
        button("NoButton", "No", OVER("Revive_No"), anchor=(0.5, 0), pos=(120, 50))], size=(560, 340))
    holder = obj("GameOver", [rect(stretch=True), {
        "type": "GameOverScript",
        "soundManager_Script": "/SoundManager",
        "_LoadingScript": "/Canvas/Loading",
        "gamePlay_UI": "/Canvas/HUD",
        "gameOver_Dialog": "/Canvas/GameOver/GameOverDialog",
        "rateUs_Dialog": "/Canvas/GameOver/RateUsDialog",
        "revive_Dialog": "/Canvas/GameOver/ReviveDialog",
        "next_Button": "/Canvas/GameOver/GameOverDialog/NextButton",
        "manager_Image": "/Canvas/GameOver/GameOverDialog/Manager",
        "sadManager_Sprite": "manager_sad",
        "gameOverTitle_Text": "/Canvas/GameOver/GameOverDialog/Title",
        "missionReward_Text": "/Canvas/GameOver/GameOverDialog/Reward",
        "TotalMissionReward_Text": "/Canvas/GameOver/GameOverDialog/Total",
        "bottom_Text": "/Canvas/GameOver/GameOverDialog/Bottom"}], [dlg, rate, revive])
    return holder


def sound_manager():
    return obj("SoundManager", [
        {"type": "AudioSource"},
        {"type": "SoundManagerScript", "hornAudioSource_Component": "Horn",
         "GameoverAudioSource_Component": "Result", "buttonClick_Clip": "click", "lightOnOff_Clip": "lights",
         "selection_Clip": "select", "mainmenu_Clip": "theme", "horn_Clip": "horn", "seatBelt_Clip": "seatbelt",
         "parkingComplete_Clip": "parking", "levelComplete_Clip": "jingle_win",
         "levelFailed_Clip": "jingle_lose", "xpIncreament_Clip": "coin_up", "xpDecreament_Clip": "coin_down",
         "carPurchased_Clip": "purchase", "timerWarning_Clip": "beep"}],
        [obj("Horn", [{"type": "AudioSource"}]), obj("Result", [{"type": "AudioSource"}])])


def loading_overlay():
    overlay = obj("Overlay", [rect(stretch=True), {"type": "Image", "color": [0.05, 0.06, 0.1, 1]}], [
        text("Caption", "", pos=(0, 60), size=(900, 60), font=34),
        panel("BarBack", (800, 40), color=(0.2, 0.22, 0.3, 1), pos=(0, -20), children=[
            obj("Fill", [rect(stretch=True), {"type": "Image", "color": [0.95, 0.6, 0.15, 1], "imageType": 1,
                                              "fillAmount": 0.1}])]),
        text("Percent", "10%", pos=(0, -80), size=(300, 50), font=30),
    ], active=False)
    return obj("Loading", [rect(stretch=True), {
        "type": "LoadingScript",
        "loading_Text": "Overlay/Caption",
        "loadingPercentage_Text": "Overlay/Percent",
        "loadindInner_Image": "Overlay/BarBack/Fill"}], [overlay])


def canvas():
    checklist_paths = ["/Canvas/CheckListDialog/Item%d" % (i + 1) for i in range(5)]
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                          rect(stretch=True)], [
        hud(),
        player_controls(),
        vehicle_controls(),
        obj("CartControls", [rect(stretch=True)], active=False),
        dialog("ObjectiveDialog", "Day#", "Drive to the mall, pick up the five things on your list and pay at "
               "the cash counter.", [button("OkButton", "OK", PLAY("OkButton_OnClick"), anchor=(0.5, 0),
                                            pos=(0, 60))], active=True),
        checklist_dialog(),
        pause_dialog(),
        dialog("CheckoutDialog", "Price list", None, [], size=(600, 500)),
        dialog("CashWarningDialog", "Not enough cash", None, [], size=(500, 300)),
        dialog("AtmDialog", "Cash machine", None, [], size=(500, 300)),
        game_over(),
        loading_overlay(),
    ]), checklist_paths


# ---- the city ------------------------------------------------------------------------------------------

MATERIALS = {
    "Grass": [0.36, 0.6, 0.32, 1], "Road": [0.25, 0.25, 0.27, 1], "Building": [0.78, 0.74, 0.68, 1],
    "Mall": [0.55, 0.7, 0.85, 1], "Roof": [0.5, 0.3, 0.25, 1], "Car": [0.85, 0.2, 0.2, 1],
    "Glass": [0.2, 0.3, 0.4, 1], "Player": [0.25, 0.45, 0.9, 1], "Zone": [0.3, 0.9, 0.4, 1],
    "Shelf": [0.6, 0.45, 0.3, 1], "Product": [0.95, 0.85, 0.3, 1], "Cart": [0.7, 0.7, 0.75, 1],
}

# Day 1's shopping list costs 300 in all.
PRODUCTS = [("Milk", 40), ("Bread", 30), ("Eggs", 50), ("Apples", 60), ("Cheese", 120), ("Rice", 70),
            ("Coffee", 150), ("Tea", 90), ("Juice", 80), ("Butter", 110), ("Pasta", 45), ("Honey", 130),
            ("Yogurt", 35), ("Flour", 55), ("Sugar", 65)]


def city():
    shelves = []
    for s in range(3):
        items = []
        for p in range(5):
            name, _ = PRODUCTS[s * 5 + p]
            items.append(obj(name, [mesh(BOX, "Product")], position=[-1.6 + p * 0.8, 1.2, 0], scale=[0.5, 0.5, 0.5]))
        shelves.append(obj("Shelf%d" % (s + 1), [mesh(BOX, "Shelf")], items, tag="cartpoint",
                           position=[-8 + s * 8, 0, 78]))
    buildings = []
    for i in range(8):
        side = -1 if i % 2 == 0 else 1
        buildings.append(block("Building%d" % (i + 1), [side * 16, 5, 8 + (i // 2) * 14], [10, 10, 10], "Building"))
    return obj("City", None, [
        obj("Ground", [mesh(PLANE, "Grass"), {"type": "BoxCollider", "size": [10, 0.02, 10], "center": [0, -0.01, 0],
                                                "walkable": True}], scale=[20, 1, 20]),
        obj("Road", [mesh(BOX, "Road")], position=[3, 0.005, 40], scale=[8, 0.01, 90]),
        obj("Buildings", None, buildings),
        obj("Mall", None, [
            block("Hall", [0, 5, 82], [34, 10, 14], "Mall"),
            obj("Shelves", None, shelves),
        ]),
        zone("CarEntryZone", "getIn", [1.2, 1, 6], [3.5, 2, 6]),
        zone("ParkingPoint", "ParkingPoint", [3, 1, 52], [8, 3, 26]),
    ])


def day_objects():
    days = []
    for d in range(1, 11):
        # Day 1 is built out in the shared city; the other days mark their place for their own content.
        days.append(obj("Day%d" % d, None, [obj("Sign", [mesh(CYLINDER, "Zone")], position=[-2, 1, 2],
                                                scale=[0.2, 1, 0.2])], active=False))
    return obj("LevelsObject", None, days)


def item_lists():
    lists = []
    for d in range(10):
        picks = [(d * 3 + k * 2) % len(PRODUCTS) for k in range(5)] if d else [0, 1, 2, 3, 4]
        lists.append({
            "itemObjects": ["/City/Mall/Shelves/Shelf%d/%s" % (p // 5 + 1, PRODUCTS[p][0]) for p in picks],
            "itemPrice": [PRODUCTS[p][1] for p in picks],
            "itemName": [PRODUCTS[p][0] for p in picks],
        })
    return lists


def scene():
    ui, checklist_paths = canvas()
    objects = [
        obj("Materials", None, [obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]),
        obj("Sun", [{"type": "Lighting", "fogStart": 60, "fogEnd": 220}], rotation=[50, 30, 0]),
        sound_manager(),
        city(),
        day_objects(),
        {"prefab": "Car", "name": "Car", "position": [3.2, 0.6, 8],
         "components": [{"type": "DriveInput", "keysWhileActive": "/Canvas/VehicleControls"},
                        {"type": "PlayerVehicle"}],
         "children": [obj("Body", [mesh(BOX, "Car")], position=[0, 0.35, 0], scale=[1.8, 0.9, 4.2]),
                      obj("Windows", [mesh(BOX, "Glass")], position=[0, 1.05, -0.3], scale=[1.6, 0.6, 2.2])]},
        {"prefab": "Player", "name": "Player", "position": [0, 0, 0],
         "components": [{"type": "WalkingCharacter", "joystick": "/Canvas/PlayerControls/Joystick"},
                        {"type": "PlayerScript"}],
         "children": [obj("Body", [mesh(CAPSULE, "Player")], position=[0, 0.9, 0], scale=[0.7, 0.45, 0.7])]},
        {"prefab": "PlayerCamera", "name": "PlayerCamera", "position": [0, 2.2, -4.5],
         "components": [{"type": "FollowCamera", "target": "/Player"}]},
        obj("VehicleCamera", [{"type": "Camera", "depth": 1}, {"type": "FollowCamera", "target": "/Car",
                                                                 "distance": 7, "height": 3}],
            position=[3.2, 3, 1], active=False),
        obj("Cart", [mesh(BOX, "Cart"), {"type": "CartController", "itemForDay": item_lists()}], tag="cart",
            position=[0, 0.5, 66], scale=[1, 1, 1.4]),
        obj("CartCamera", [{"type": "Camera", "depth": 2, "enabled": False}], position=[0, 3, 60]),
        obj("CashCounter", [mesh(BOX, "Shelf")], tag="cashCounter", position=[10, 0.6, 72], scale=[3, 1.2, 1.5],
            active=False),
        ui,
        obj("GameManager", [
            {"type": "GameManager", "_GamePlayScript": ".", "_GameOverScript": "/Canvas/GameOver",
             "_CartController": "/Cart", "vehicles_UI": "/Canvas/VehicleControls",
             "vehicles_Camers": "/VehicleCamera", "Vehicles": ["/Car"], "mallParking": "/City/ParkingPoint",
             "player_UI": "/Canvas/PlayerControls", "player_Camers": "/PlayerCamera", "player": ["/Player"],
             "cartController_UI": "/Canvas/CartControls", "cart": "/Cart", "carCamera": "/CartCamera",
             "cashCounter": "/CashCounter"},
            {"type": "GamePlayScript", "_LoadingScript": "/Canvas/Loading", "soundManager_Script": "/SoundManager",
             "joystick": "/Canvas/PlayerControls/Joystick",
             "LevelsObject": ["/LevelsObject/Day%d" % d for d in range(1, 11)],
             "checkList": checklist_paths,
             "checkListLable": [p + "/Label" for p in checklist_paths],
             "carEnterButton": "/Canvas/HUD/CarEnterButton", "carExitButton": "/Canvas/HUD/CarExitButton",
             "parkingPoint": "/City/ParkingPoint", "gamePlay_UI": "/Canvas/HUD",
             "pause_Dialog_UI": "/Canvas/PauseDialog", "objective_Dialog_UI": "/Canvas/ObjectiveDialog",
             "checkList_Dialog_UI": "/Canvas/CheckListDialog",
             "checkListCounter_Dialog_UI": "/Canvas/CheckoutDialog",
             "cashWarningDailog_UI": "/Canvas/CashWarningDialog", "atmDialog_UI": "/Canvas/AtmDialog",
             "objectiveTitle_Text": "/Canvas/ObjectiveDialog/Title",
             "TotalMissionReward_Text": "/Canvas/HUD/CashPanel/Cash"}]),
    ]
    return {"name": "GamePlay", "objects": objects}


def splash():
    return {"name": "Splash", "objects": [
        obj("Camera", [{"type": "Camera", "background": [0.08, 0.1, 0.16, 1]}], position=[0, 1, -10]),
        obj("Canvas", [{"type": "Canvas"}, rect(stretch=True)], [
            text("Logo", "Errand City", size=(900, 120), font=72, color=(1, 0.75, 0.2, 1))]),
        obj("Splash", [{"type": "SplashPlaceholder", "seconds": 1.5}]),
    ]}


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


def write(name, data):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    write("Splash", splash())
    write("MainMenu", main_menu())
    write("GamePlay", scene())


if __name__ == "__main__":
    main()
