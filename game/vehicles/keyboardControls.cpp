/*
 * Passes the panel's steering, pedal and reverse commands to the RiderInput that OnStart takes
 * from ctrlHub. The handlers reach it through Rider(), which raises a configuration fault if none
 * was found.
 */
#include "game/vehicles/keyboardControls.h"

#include "engine/core/ConfigFault.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/kit/vehicles/BicycleController.h"
#include "engine/kit/vehicles/RiderInput.h"
#include "game/gameplay/GameManager.h"

namespace game {

void keyboardControls::OnStart() {
    outsideControls = ctrlHub->GetComponent<engine::RiderInput>();
}

engine::RiderInput& keyboardControls::Rider() {
    if (!outsideControls) engine::ThrowMissingFault("ctrlHub/RiderInput");
    return *outsideControls;
}

void keyboardControls::RightButton_OnClcik(float i) {
    // The direction comes from i alone; the left button writes the same field, so the latest call
    // wins.
    Rider().Horizontal = i;
}

void keyboardControls::LeftButton_OnClcik(float i) {
    Rider().Horizontal = i;
}

void keyboardControls::RaceButton_OnClick(float i) {
    engine::RiderInput& rider = Rider();
    rider.reverse = false;
    // A full press of 1 becomes about 0.9.
    rider.Vertical = i / kPedalDivisor;
}

void keyboardControls::ReverseButton_OnClick(bool i) {
    engine::SceneObject* vehicle = GameManager::_instence->GetCurrentVehicle();
    const engine::BicycleController* bicycle =
        vehicle ? vehicle->GetComponent<engine::BicycleController>() : nullptr;
    // The panel may stand beside a vehicle that is no bicycle: then the button does nothing.
    if (!bicycle) {
        engine::Log::Info("Reverse: the current vehicle is no bicycle");
        return;
    }
    // Written before the speed test, so reverse also changes while the bicycle is moving.
    Rider().reverse = i;
    // Rounding lets a slow roll such as 0.4 count as standing still.
    if (engine::RoundToInt(bicycle->currentSpeed()) != 0) return;
    if (change) {
        reveseImage->sprite = redReverse;
        change = false;
    } else {
        reveseImage->sprite = greenReverse;
        change = true;
    }
}

}  // namespace game
