"""The gameplay scene's canvas: HUD, controls, dialogs and the result screens."""

from . import vehicles
from .days import rides_in_play
from .shared import loading_overlay
from .widgets import MIDDLE_LEFT, button, cash_panel, dialog, handler, icon, obj, panel, rect, rounded, text

GM = "/GameManager"
PLAY = lambda h, arg=None: [handler(GM, "GamePlayScript", h, arg)]
OVER = lambda h: [handler("/Canvas/GameOver", "GameOverScript", h)]
CART = "/Mall/Cart"
ATM_AMOUNTS = [100, 500, 1000]  # the cash machine's three withdrawals


def hud():
    return obj("HUD", [rect(stretch=True)], [
        button("PauseButton", None, PLAY("PauseButton_OnClick"), anchor=(1, 1), pos=(-60, -50), size=(80, 80),
               sprite="icon_pause"),
        button("CheckListButton", None, PLAY("CheeckListButton_OnClick"), anchor=(1, 1), pos=(-160, -50),
               size=(80, 80), sprite="icon_list"),
        cash_panel(anchor=(0, 1), pos=(160, -48)),
        button("CarEnterButton", "Get in", PLAY("CarEnterButton_OnClick"), anchor=(1, 0), pos=(-150, 220),
               size=(200, 80), active=False, color=(0.2, 0.72, 0.35, 1), font=30),
        # Above the horn, which the driving controls show beside it.
        button("CarExitButton", "Get out", PLAY("CarExitButton_OnClick"), anchor=(1, 0), pos=(-150, 345),
               size=(200, 80), active=False, color=(0.2, 0.72, 0.35, 1), font=30),
        guidance(),
        timer_panel(),
    ])


def timer_panel():
    """The time left on a timed day, at the top of the screen; shown once the day's timer starts."""
    return panel("TimerPanel", (190, 64), anchor=(0.5, 1), pos=(0, -44), radius=32, active=False, children=[
        icon("Clock", "icon_clock", (44, 44), anchor=(0, 0.5), pos=(36, 0)),
        text("Time", "0:00", anchor=(0, 0.5), pos=(112, 0), size=(120, 52), font=36, bold=True)])


def distance_text(name, anchor=(0.5, 0.5), pos=(0, 0)):
    """A distance on a dark plate, so it reads over a bright wall or the sky."""
    t = text(name, "", anchor=anchor, pos=pos, size=(110, 40), font=28, color=(1, 0.95, 0.6, 1), bold=True)
    t["components"].insert(1, rounded((0.05, 0.06, 0.1, 0.65), 12, raycast=False))
    return t


def guidance():
    """The distance indicator's widgets: the arrow at the top while the target is out of view, the
    marker over the target while it is in view. None of them takes taps."""
    quiet = {"raycastTarget": False}
    arrow = obj("Arrow", [rect((0.5, 1), (0, -120), (110, 110))], [
        obj("Image", [rect(size=(96, 96)), dict({"type": "Image", "sprite": "arrow", "color": [1, 1, 1, 1]}, **quiet)],
            active=False)])
    arrow_text = distance_text("ArrowDistance", anchor=(0.5, 1), pos=(0, -200))
    arrow_text["active"] = False
    marker = obj("Marker", [rect((0, 0), (0, 0), (64, 64)),
                            dict({"type": "Image", "sprite": "marker", "color": [1, 1, 1, 1]}, **quiet)],
                 [distance_text("Distance", pos=(0, 56))], active=False)
    return obj("Guidance", [rect(stretch=True), {
        "type": "IntelligentDistanceCalculator", "arrow2D_Object": "Arrow", "arrowImage": "Arrow/Image",
        "destinatonImage": "Marker", "distanceWithArrow_Text": "ArrowDistance",
        "distanceOnDestination_Text": "Marker/Distance"}], [arrow, arrow_text, marker])


def player_controls():
    return obj("PlayerControls", [rect(stretch=True)], [
        obj("Joystick", [rect((0, 0), (170, 170), (300, 300)),
                         {"type": "Joystick", "background": "Base", "handle": "Base/Knob"}], [
            obj("Base", [rect(size=(220, 220)), rounded((0.1, 0.12, 0.2, 0.35), 110, 4, (1, 1, 1, 0.5))], [
                obj("Knob", [rect(size=(100, 100)),
                             rounded((1, 1, 1, 0.85), 50, 3, (0.1, 0.12, 0.2, 0.35), shade=0.3,
                                     raycast=False)])])])])


def cart_button(name, handler_name, anchor, pos, keys, sprite=None, label=None):
    """A held pad of the cart, in the driving pads' look; on a keyboard its keys hold it too."""
    b = button(name, label, anchor=anchor, pos=pos, size=(150, 130), color=vehicles.PAD_COLOR, sprite=sprite,
               border_color=vehicles.PAD_RIM, icon_share=0.9, font=30,
               on_press=[handler(CART, "CartController", handler_name, True)],
               on_release=[handler(CART, "CartController", handler_name, False)])
    next(c for c in b["components"] if c["type"] == "Button")["keys"] = keys
    return b


def cart_controls():
    """The cart's four held buttons: turning on the left, pushing and backing on the right; the arrow keys
    or WASD hold them too."""
    return obj("CartControls", [rect(stretch=True)], [
        cart_button("Left", "Left", (0, 0), (110, 110), ["left", "a"], sprite="icon_left"),
        cart_button("Right", "Right", (0, 0), (280, 110), ["right", "d"], sprite="icon_right"),
        cart_button("Race", "Race", (1, 0), (-110, 110), ["up", "w"], label="Push"),
        cart_button("Back", "Back", (1, 0), (-280, 110), ["down", "s"], label="Back"),
    ], active=False)


def checkout_dialog():
    """The price list: the day's five products with their prices, the total and Buy."""
    rows = []
    for i in range(5):
        y = 130 - i * 52
        rows.append(obj("Line%d" % (i + 1), [rect(pos=(0, y), size=(520, 48))], [
            text("Name", "", anchor=(0, 0.5), pos=(160, 0), size=(320, 44), font=30, align=MIDDLE_LEFT),
            text("Price", "", anchor=(1, 0.5), pos=(-70, 0), size=(140, 44), font=30, color=(1, 0.9, 0.3, 1))]))
    rows.append(obj("Rule", [rect(pos=(0, -112), size=(520, 3)), rounded((1, 1, 1, 0.6), 0, raycast=False)]))
    rows.append(obj("Total", [rect(pos=(0, -145), size=(520, 50))], [
        text("Caption", "Total", anchor=(0, 0.5), pos=(160, 0), size=(320, 48), font=34, align=MIDDLE_LEFT),
        text("Value", "", anchor=(1, 0.5), pos=(-70, 0), size=(140, 48), font=34, color=(1, 0.9, 0.3, 1))]))
    return dialog("CheckoutDialog", "Price list", None,
                  [button("BuyButton", "Buy", PLAY("BuyItemButton_OnClick"), anchor=(0.5, 0), pos=(0, 55),
                          size=(240, 70), font=30)], size=(640, 580), extra=rows)


def cash_warning_dialog():
    return dialog("CashWarningDialog", "Not enough cash",
                  "Your cash does not cover the total. Cash from the machine has to be drawn before you take "
                  "the cart.",
                  [button("OkButton", "OK", PLAY("CashWarningDailog_OkButton"), anchor=(0.5, 0), pos=(0, 50))],
                  size=(640, 380))


def atm_dialog():
    amounts = [button("Withdraw%d" % a, "%d" % a, PLAY("CashATMButton_OnClick", a), anchor=(0.5, 0),
                      pos=(-190 + 190 * i, 60), size=(170, 80), font=32) for i, a in enumerate(ATM_AMOUNTS)]
    return dialog("AtmDialog", "Cash machine", "How much would you like to draw?", amounts, size=(640, 380))


def checklist_dialog():
    rows = []
    for i in range(5):
        y = 120 - i * 56
        rows.append(obj("Item%d" % (i + 1), [rect(pos=(0, y), size=(560, 50)),
                                            {"type": "Toggle", "interactable": False,
                                             "graphic": "Tick"}], [
            obj("Box", [rect((0, 0.5), (24, 0), (40, 40)), rounded((1, 1, 1, 0.9), 9)]),
            obj("Tick", [rect((0, 0.5), (24, 0), (26, 26)), rounded((0.2, 0.75, 0.3, 1), 6)]),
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


def canvas():
    checklist_paths = ["/Canvas/CheckListDialog/Item%d" % (i + 1) for i in range(5)]
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                          rect(stretch=True)], [
        hud(),
        player_controls(),
        *[vehicles.controls(r) for r in rides_in_play()],
        cart_controls(),
        dialog("ObjectiveDialog", "Day#", "Drive to the mall, pick up the five things on your list and pay at "
               "the cash counter.", [button("OkButton", "OK", PLAY("OkButton_OnClick"), anchor=(0.5, 0),
                                            pos=(0, 60))], active=True),
        checklist_dialog(),
        pause_dialog(),
        checkout_dialog(),
        cash_warning_dialog(),
        atm_dialog(),
        game_over(),
        loading_overlay(),
    ]), checklist_paths
