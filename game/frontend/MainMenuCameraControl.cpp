/*
 * Moves the menu camera towards a chosen view. MoveToTarget only picks the target and updates
 * title and back button; the motion itself happens in OnPhysicsStep, a fraction of the remaining
 * way at a time.
 */
#include "game/frontend/MainMenuCameraControl.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/World.h"
#include "game/frontend/MenuViews.h"

namespace game {

float LerpAngle(float from, float to, float t) {
    // From 350 to 10 the difference -340 becomes 20, so t = 0.5 gives 360; from 10 to 350 it
    // becomes -20 and gives 0.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * engine::Clamp01(t);
}

void MainMenuCameraControl::OnStart() {
    currentView = views[view::kMainMenu].get();
    sceneTitle_Image->sprite = titleSprites[view::kMainMenu];
    backButton->SetActive(false);
}

void MainMenuCameraControl::MoveToTarget(int i) {
    currentView = views[i].get();
    sceneTitle_Image->sprite = titleSprites[i];
    // The range check comes first because shifting by a negative or too large count is undefined.
    const bool withoutTitle = i >= 0 && i <= view::kHighestFlagged && ((view::kWithoutTitle >> i) & 1u) != 0;
    sceneTitle_Image->object().SetActive(!withoutTitle);
    backButton->SetActive(!withoutTitle);
    // The main menu has nowhere to go back to, so its button stays hidden even when its title
    // shows.
    if (i == view::kMainMenu) backButton->SetActive(false);
}

void MainMenuCameraControl::OnPhysicsStep() {
    engine::SceneObject* target = currentView.get();
    if (!target) return;
    // A step of 0.02 s at speed 2 gives t = 0.04: 4% of what remains, so the camera slows as it
    // nears the view.
    const float t = world().time().fixedDeltaTime * transitionSpeed;
    engine::Transform& camera = transform();
    const glm::vec3 from = camera.position(), to = target->transform().position();
    const glm::vec3 position{engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t),
                             engine::Lerp(from.z, to.z, t)};
    const glm::vec3 a = camera.eulerAngles(), b = target->transform().eulerAngles();
    const glm::vec3 angles{LerpAngle(a.x, b.x, t), LerpAngle(a.y, b.y, t), LerpAngle(a.z, b.z, t)};
    camera.SetPositionAndRotation(position, engine::EulerToQuat(angles));
}

}  // namespace game
