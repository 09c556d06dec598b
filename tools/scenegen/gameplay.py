"""The GamePlay scene."""

from . import bounds, ride_models, vehicles
from .city import city
from .days import day_objects, day_rides, rides_in_play
from .gameplay_ui import canvas
from .mall import item_lists
from .shared import MATERIALS, sound_manager
from .widgets import BOX, CAPSULE, mesh, obj

def scene():
    ui, checklist_paths = canvas()
    town = city()
    objects = [
        obj("Materials", None, [obj(n, [{"type": "Material", "color": c}]) for n, c in
                                {**MATERIALS, **ride_models.materials(rides_in_play())}.items()]
            + bounds.materials()),
        obj("Sun", [{"type": "Lighting", "fogStart": 60, "fogEnd": 220}], rotation=[50, 30, 0]),
        sound_manager(),
        obj("CityAmbience", [{"type": "AudioSource", "clip": "city", "loop": True, "playOnAwake": True,
                              "volume": 0.35}]),
        town,
        bounds.barriers(town),
        day_objects(),
        *[vehicles.vehicle(r) for r in rides_in_play()],
        {"prefab": "Player", "name": "Player", "position": [0, 0, 0],
         "components": [{"type": "WalkingCharacter", "joystick": "/Canvas/PlayerControls/Joystick"},
                        {"type": "PlayerScript"}],
         "children": [obj("Body", [mesh(CAPSULE, "Player")], position=[0, 0.9, 0], scale=[0.7, 0.45, 0.7])]},
        {"prefab": "PlayerCamera", "name": "PlayerCamera", "position": [0, 2.2, -4.5],
         "components": [{"type": "FollowCamera", "target": "/Player"}]},
        *[vehicles.camera(r) for r in rides_in_play()],
        obj("Cart", [mesh(BOX, "Cart"), {"type": "CartController", "itemForDay": item_lists()}], tag="cart",
            position=[0, 0.5, 66], scale=[1, 1, 1.4]),
        obj("CartCamera", [{"type": "Camera", "depth": 2, "enabled": False}], position=[0, 3, 60]),
        obj("CashCounter", [mesh(BOX, "Shelf")], tag="cashCounter", position=[10, 0.6, 72], scale=[3, 1.2, 1.5],
            active=False),
        ui,
        obj("GameManager", [
            # Before the registry: the day's ride is in place when the registry reads it.
            day_rides(),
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
             "TotalMissionReward_Text": "/Canvas/HUD/CashPanel/Cash"},
            {"type": "PauseOnFocusLoss", "gamePlayScript": "."}]),
        obj("Ads", [{"type": "AdEventListener"}]),
    ]
    return {"name": "GamePlay", "objects": objects}
