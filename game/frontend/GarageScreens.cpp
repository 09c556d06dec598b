/*
 * Switches between main menu, garage and colour screen by hiding one root object and showing the
 * next. The ride selection fills the garage, while the camera is sent directly for the colour
 * screen and the main menu.
 */
#include "game/frontend/GarageScreens.h"

#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/CharacterSelectionScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/MenuViews.h"
#include "game/frontend/RideKinds.h"
#include "game/frontend/RideSelectionScript.h"
#include "game/frontend/UIControl.h"

namespace game {

void GarageScreens::Click() {
    _SoundManagerScript->PlayAudioClip(cue::buttonClick);
}

// No Click() here: ChangeVehicle_Type brings the tab's cue, and a second call would double it.
void GarageScreens::GarageButton_OnClick(int kind) {
    UIControl::instence->mainMenu_UI->SetActive(false);
    garage_UI->SetActive(true);
    rideSelection->ChangeVehicle_Type(kind);
}

void GarageScreens::ColourButton_OnClick(int view) {
    Click();
    garage_UI->SetActive(false);
    colours_UI->SetActive(true);
    UIControl::instence->_CameraControl->MoveToTarget(view);
    characterSelection->InitialValue();
}

void GarageScreens::ColourBackButton_OnClick() {
    colours_UI->SetActive(false);
    garage_UI->SetActive(true);
    const int kind = ride::KindOf(rideSelection->currentCar);
    // KindOf's 0 is no kind to open, so it becomes 1; other results pass unchanged.
    rideSelection->ChangeVehicle_Type(kind == 0 ? 1 : kind);
}

void GarageScreens::BackButton_OnClick() {
    Click();
    garage_UI->SetActive(false);
    UIControl::instence->mainMenu_UI->SetActive(true);
    UIControl::instence->_CameraControl->MoveToTarget(view::kMainMenu);
}

}  // namespace game
