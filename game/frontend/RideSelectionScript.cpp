/*
 * Keeps the garage's models, lock images, data sheet and equip controls in step with what the
 * profile says is owned and equipped. A tab press resets every bay and selects the first ride of
 * its kind; a ride button then swaps models within that kind alone. Looking at a ride changes only
 * currentCar at most, and the profile's selection is written when the equip button is pressed.
 * Ride numbers start at 1 while the scene arrays start at 0, hence the n - 1 throughout.
 */
#include "game/frontend/RideSelectionScript.h"

#include <array>

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/Profile.h"
#include "game/foundation/ProfileKeys.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/RideKinds.h"
#include "game/frontend/UIControl.h"

namespace game {

void RideSelectionScript::Click() {
    soundManager_Script->PlayAudioClip(cue::buttonClick);
}

// Only a stored 1 counts as owned; a ride with no entry falls back to 0 and reads as locked.
bool RideSelectionScript::Owned(int n) {
    return Profile(world()).GetInt(key::car(n), 0) == 1;
}

void RideSelectionScript::OnStart() {
    currentCar = Profile(world()).GetInt(key::selectedcar);
    carlen = Cars.Length() - 1;
    // Must be set before InitialValue, whose lock loop runs up to this length; at 0 it would touch
    // no image.
    lockedImage_Lenght = lockedImage.Length();
    InitialValue();
}

void RideSelectionScript::InitialValue() {
    ShowDataSheet(1);
    ApplyLockImages();
}

void RideSelectionScript::ShowDataSheet(int n) {
    const CarSpecification& sheet = carSpecification[n - 1];
    vehicleName->text = sheet.name;
    power_Text->text = sheet.power;
    speed_Text->text = sheet.speed;
    weight_Text->text = sheet.weight;
}

void RideSelectionScript::ApplyLockImages() {
    // Every ride up to the last: ride 13's lock goes too once it is owned. Set both ways, so a lock
    // shown before the profile changed follows what it holds now.
    for (int n = 1; n <= lockedImage_Lenght; ++n) lockedImage[n - 1]->SetActive(!Owned(n));
}

void RideSelectionScript::CheckSelectedLevel(int n) {
    const bool equipped = n == Profile(world()).GetInt(key::selectedcar);
    equipButton->SetActive(!equipped);
    equipImage->SetActive(equipped);
    comingSoon_Button->SetActive(false);
}

void RideSelectionScript::CheckVehicleLooking(int n) {
    if (!Owned(n)) {
        equipImage->SetActive(false);
        equipButton->SetActive(false);
        comingSoon_Button->SetActive(true);
    } else {
        comingSoon_Button->SetActive(false);
    }
}

// Shows the pressed ride whether or not it is owned, but makes it the candidate for equipping only
// when it is.
void RideSelectionScript::PressedCarButton_OnClick(int carIndex) {
    Click();
    needToChangeHover = true;
    if (Owned(carIndex)) {
        equipButton->SetActive(true);
        comingSoon_Button->SetActive(false);
        CheckSelectedLevel(carIndex);
        // An unowned ride leaves currentCar at the earlier choice; the equip button is hidden for
        // it, so that earlier choice can't be stored while another model is on show.
        currentCar = carIndex;
    } else {
        equipButton->SetActive(false);
        equipImage->SetActive(false);
        comingSoon_Button->SetActive(true);
    }
    const int kind = ride::KindOf(carIndex);
    // A number outside 1 to 13 has kind 0, which would index the kind table at -1.
    if (kind == 0) engine::ThrowIndexFault("carIndex", carIndex, ride::kRides);
    const ride::Kind& rides = ride::kKindRides[kind - 1];
    // Only the pressed ride's own kind is cleared, so the other bays keep their models. Ride 4 is
    // of kind 2, rides 3 to 5: Cars[2] to Cars[4] are hidden, then Cars[3] is shown.
    for (int n = rides.first; n <= rides.last; ++n) Cars[n - 1]->SetActive(false);
    Cars[carIndex - 1]->SetActive(true);
    ShowDataSheet(carIndex);
}

void RideSelectionScript::ChangeVehicle_Type(int targetNumber) {
    Click();
    UIControl::instence->_CameraControl->MoveToTarget(targetNumber);
    needToChangeHover = true;
    // The profile may have changed since the garage was last shown (every way into it comes here).
    ApplyLockImages();
    // Every model down to the last, so the last volocopter hides with the others.
    for (int i = 0; i <= carlen; ++i) Cars[i]->SetActive(false);
    // Each bay shows its kind's first ride, which is Cars[0], Cars[2], Cars[5], Cars[9] and
    // Cars[11], not just the bay the camera flies to.
    for (const ride::Kind& kind : ride::kKindRides) Cars[kind.first - 1]->SetActive(true);
    // Any other view has no list, so the scrollers, data sheet, buttons and currentCar stay as
    // they were.
    if (targetNumber < 1 || targetNumber > ride::kKinds) return;
    const std::array<engine::ObjectRef*, ride::kKinds> lists{&cycleScroller, &bikeScroller, &carScroller,
                                                             &vanScroller, &droneScroller};
    for (int k = 1; k <= ride::kKinds; ++k) (*lists[k - 1])->SetActive(k == targetNumber);
    const int first = ride::kKindRides[targetNumber - 1].first;
    ShowDataSheet(first);
    CheckSelectedLevel(first);
    currentCar = first;
    // Has to follow CheckSelectedLevel, which shows the equip button for any ride but the stored
    // one; if the first ride isn't owned, this hides that button again and offers coming soon.
    CheckVehicleLooking(first);
}

void RideSelectionScript::ChangeHove(engine::SceneObject* levelButtonObject) {
    // The marker stays where the scene put it until a ride button or tab has been pressed; nothing
    // in this class clears the flag afterwards.
    if (!needToChangeHover) return;
    if (!levelButtonObject) engine::ThrowMissingFault("levelButtonObject");
    hoveImage->SetParent(levelButtonObject, true);
    // Local zero puts the marker on the button's own origin, wherever it sat under its previous
    // parent.
    hoveImage->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void RideSelectionScript::EquipButton_OnClick() {
    Click();
    engine::Log::Info("Ëquip Car Number is: " + engine::DecimalText(currentCar));
    Profile(world()).SetInt(key::selectedcar, currentCar);
    CheckSelectedLevel(currentCar);
}

void RideSelectionScript::ComingSoonButton_OnClick() {
    Click();
    comingSoon_Dailog->SetActive(true);
}

void RideSelectionScript::CancelComingSoon_Dialog() {
    Click();
    comingSoon_Dailog->SetActive(false);
}

void RideSelectionScript::FeedbackButton_OnClick() {
    Click();
    GameUtilities::rateUsLink(world());
}

}  // namespace game
