/*
 * Opens and closes the garage screen and moves between its kinds. The opening button and the tabs
 * both end in ShowKind, which sets the label and the camera from one number.
 */
#include "game/frontend/GaragePlaceholder.h"

#include <array>

#include "engine/core/ConfigFault.h"
#include "game/foundation/SoundCues.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/MenuViews.h"
#include "game/frontend/UIControl.h"

namespace game {
namespace {

// Kind k sits at k - 1, and the same k is the camera's view number, so reordering this list would
// part label from view.
constexpr std::array<const char*, 5> kKinds{"Bicycles", "Motorbikes", "Cars", "Vans", "Volocopters"};

}  // namespace

void GaragePlaceholder::Click() {
    _SoundManagerScript->PlayAudioClip(cue::buttonClick);
}

void GaragePlaceholder::ShowKind(int kind) {
    // Kind 4 takes kKinds[3], "Vans", and sends the camera to view 4.
    kind_Text->text = engine::CheckedAt(kKinds, kind - 1, "ride kind");
    UIControl::instence->_CameraControl->MoveToTarget(kind);
}

void GaragePlaceholder::GarageButton_OnClick(int targetNumber) {
    Click();
    UIControl::instence->mainMenu_UI->SetActive(false);
    garage_UI->SetActive(true);
    ShowKind(targetNumber);
}

void GaragePlaceholder::KindButton_OnClick(int kind) {
    Click();
    ShowKind(kind);
}

void GaragePlaceholder::BackButton_OnClick() {
    Click();
    garage_UI->SetActive(false);
    UIControl::instence->mainMenu_UI->SetActive(true);
    UIControl::instence->_CameraControl->MoveToTarget(view::kMainMenu);
}

}  // namespace game
