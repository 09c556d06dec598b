/*
 * Gives the day's driving its goal. A day with a destination closes the mall's parking point on
 * creation, and on start the guide arrow is hung on the current vehicle with its pieces hidden.
 * Both steps go through the GameManager registry, which has to be set by then.
 */
#include "game/gameplay/DayRoute.h"

#include "game/gameplay/GameManager.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

void DayRoute::OnCreate() {
    GameManager& registry = *GameManager::_instence;
    if (destination) registry._GamePlayScript->parkingPoint->SetActive(false);
}

void DayRoute::OnStart() {
    GameManager& registry = *GameManager::_instence;
    if (engine::SceneObject* arrow = guideArrow.get()) {
        arrow->SetParent(registry.GetCurrentVehicle(), false);
        arrow->transform().SetLocalPosition({0.0f, arrowHeight, arrowAhead});
    }
    ShowGuideArrow(false);  // the day starts on foot
}

void DayRoute::ShowGuideArrow(bool driving) {
    engine::SceneObject* arrow = guideArrow.get();
    if (!arrow) return;
    for (size_t i = 0; i < arrow->childCount(); ++i) arrow->child(i)->SetActive(driving);
}

engine::SceneObject& DayRoute::DrivingGoal() const {
    if (engine::SceneObject* goal = destination.get()) return *goal;
    // Reached on days without a destination, so callers get a target either way.
    return *GameManager::_instence->mallParking;
}

}  // namespace game
