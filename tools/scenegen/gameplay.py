"""The GamePlay scene."""

from . import bounds, crowd, deliveries, districts, mall, vehicles, walkways, water
from .cart import CART_PATH_CAMERA
from .city import city
from .days import day_objects, day_rides, rides_in_play
from .gameplay_ui import canvas
from .shared import MATERIALS, SKY, sound_manager
from .widgets import obj

def scene():
    ui, checklist_paths = canvas()
    town = city()
    extent = bounds._ground_extent(town)
    water.split_ground(town, extent)
    districts.clear_greenery(town)
    districts.check_clear(town)
    # After the check: the ground, no longer walkable, would read as standing on the roads.
    town["children"].append(walkways.floor(town))
    (_, edge_z), (_, half_z) = bounds._ground_extent(town)
    assert mall.BACK_Z + mall.WALL / 2 < edge_z + half_z - bounds.THICKNESS, "the mall must stand inside the world"
    objects = [
        obj("Materials", None, [obj(n, [{"type": "Material", "color": c}]) for n, c in MATERIALS.items()]
            + bounds.materials() + mall.materials() + water.materials()
            + districts.materials() + deliveries.materials()),
        # A high sun from behind the walk to the mall: the buildings' shadows stay short and the street bright;
        # shaded faces keep their colour under a bright sky and a warm ground.
        obj("Sun", [{"type": "Lighting", "fogStart": 60, "fogEnd": 220, "fogColor": SKY["horizon"],
                     "intensity": 0.9, "ambient": [0.46, 0.49, 0.54], "groundAmbient": [0.34, 0.32, 0.29]},
                    dict({"type": "Sky"}, **SKY)], rotation=[58, 18, 0]),
        sound_manager(),
        obj("CityAmbience", [{"type": "AudioSource", "clip": "city", "loop": True, "playOnAwake": True,
                              "volume": 0.35}]),
        town,
        bounds.barriers(town),
        water.river(extent, [districts.BRIDGE_Z]),
        districts.districts(),
        crowd.city().build(),
        crowd.mall().build(),
        mall.mall(),
        day_objects(),
        *[vehicles.vehicle(r) for r in rides_in_play()],
        {"prefab": "Player", "name": "Player", "position": [0, 0, 0],
         "components": [{"type": "WalkingCharacter", "joystick": "/Canvas/PlayerControls/Joystick"},
                        {"type": "PlayerScript"}]},
        {"prefab": "PlayerCamera", "name": "PlayerCamera", "position": [0, 2.2, -4.5],
         "components": [{"type": "FollowCamera", "target": "/Player"}]},
        *[vehicles.camera(r) for r in rides_in_play()],
        ui,
        obj("GameManager", [
            # Before the registry: the day's ride is in place when the registry reads it.
            day_rides(),
            {"type": "GameManager", "_GamePlayScript": ".", "_GameOverScript": "/Canvas/GameOver",
             "_CartController": mall.CART_PATH, "intelligentDistanceCalculator": "/Canvas/HUD/Guidance",
             "vehicles_UI": "/Canvas/VehicleControls",
             "vehicles_Camers": "/VehicleCamera", "Vehicles": ["/Car"], "mallParking": "/City/ParkingPoint",
             "player_UI": "/Canvas/PlayerControls", "player_Camers": "/PlayerCamera", "player": ["/Player"],
             "cartController_UI": "/Canvas/CartControls", "cart": mall.CART_PATH, "carCamera": CART_PATH_CAMERA,
             "cashCounter": mall.COUNTER_PATH},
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
             "TotalMissionReward_Text": "/Canvas/HUD/CashPanel/Cash", "timer_UI": "/Canvas/HUD/TimerPanel"},
            {"type": "PauseOnFocusLoss", "gamePlayScript": "."}]),
        obj("Ads", [{"type": "AdEventListener"}]),
    ]
    return {"name": "GamePlay", "objects": objects}
