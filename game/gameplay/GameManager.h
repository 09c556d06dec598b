#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

class GamePlayScript;
class GameOverScript;
class CartController;
class IntelligentDistanceCalculator;

/// The gameplay scene's registry: the vehicle, the walking player, their controls and cameras, the
/// cart, the cash counter and the scene's controllers.
class GameManager : public engine::Component {
    EC_COMPONENT(GameManager)
public:
    /// The live registry of the loaded gameplay scene; reads as null once that scene is gone.
    static inline engine::Ref<GameManager> _instence;

    engine::Ref<GamePlayScript> _GamePlayScript;
    engine::Ref<GameOverScript> _GameOverScript;
    engine::Ref<CartController> _CartController;
    /// The HUD's guidance; the day's events point it at each target in turn.
    engine::Ref<IntelligentDistanceCalculator> intelligentDistanceCalculator;
    engine::ObjectRef vehicles_UI;
    engine::ObjectRef vehicles_Camers;
    engine::SceneArray<engine::ObjectRef> Vehicles;
    engine::ObjectRef mallParking;  ///< its placement marks the mall's parking point
    engine::ObjectRef player_UI;
    engine::ObjectRef player_Camers;
    engine::SceneArray<engine::ObjectRef> player;
    engine::ObjectRef cartController_UI;
    engine::ObjectRef cart;
    engine::Ref<engine::Camera> carCamera;
    engine::ObjectRef cashCounter;
    engine::ObjectRef currentVehicle;
    engine::ObjectRef currentPlayaer;

    void OnCreate() override;

    void Vehicle_UI(bool value);
    void Vehicle_Camera(bool value);
    void Vehicle(bool value);
    engine::SceneObject* GetCurrentVehicle() { return &*currentVehicle; }
    void Player_UI(bool value);
    /// Enables or disables the camera of player_Camers; the object stays active.
    void Player_Camera(bool value);
    void Player(bool value);
    engine::SceneObject* GetCurrentPlayer() { return &*currentPlayaer; }
    void CartController_UI(bool value);

    template <class B>
    static void Describe(B& b) {
        b.Field("_GamePlayScript", &GameManager::_GamePlayScript)
            .Field("_GameOverScript", &GameManager::_GameOverScript)
            .Field("_CartController", &GameManager::_CartController)
            .Field("intelligentDistanceCalculator", &GameManager::intelligentDistanceCalculator)
            .Field("vehicles_UI", &GameManager::vehicles_UI)
            .Field("vehicles_Camers", &GameManager::vehicles_Camers)
            .Field("Vehicles", &GameManager::Vehicles)
            .Field("mallParking", &GameManager::mallParking)
            .Field("player_UI", &GameManager::player_UI)
            .Field("player_Camers", &GameManager::player_Camers)
            .Field("player", &GameManager::player)
            .Field("cartController_UI", &GameManager::cartController_UI)
            .Field("cart", &GameManager::cart)
            .Field("carCamera", &GameManager::carCamera)
            .Field("cashCounter", &GameManager::cashCounter);
    }
};

}  // namespace game
