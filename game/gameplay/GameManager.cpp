/*
 * Holds the shared scene objects and switches them on and off for the other gameplay code.
 * OnCreate publishes the registry.
 */
#include "game/gameplay/GameManager.h"

namespace game {

void GameManager::OnCreate() {
    if (!_instence) _instence = this;
    // DayRides sets both Vehicles and currentVehicle, so today's vehicle ends up here whichever
    // OnCreate runs first. The list must not be empty.
    currentVehicle = Vehicles[0].get();
    currentPlayaer = player[0].get();
}

void GameManager::Vehicle_UI(bool value) {
    vehicles_UI->SetActive(value);
}
void GameManager::Vehicle_Camera(bool value) {
    vehicles_Camers->SetActive(value);
}
void GameManager::Vehicle(bool value) {
    currentVehicle->SetActive(value);
}
void GameManager::Player_UI(bool value) {
    player_UI->SetActive(value);
}

void GameManager::Player_Camera(bool value) {
    engine::Camera* camera = player_Camers->GetComponent<engine::Camera>();
    if (!camera) engine::ThrowMissingFault("player_Camers camera");
    camera->SetEnabled(value);
}

void GameManager::Player(bool value) {
    currentPlayaer->SetActive(value);
}
void GameManager::CartController_UI(bool value) {
    cartController_UI->SetActive(value);
}

}  // namespace game
