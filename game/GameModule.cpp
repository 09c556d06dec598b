/*
 * Makes the game's component types known to one world, then widens the navigation search to fit
 * the game's streets. InstallGame does both in a single pass: it takes the world's registry,
 * registers the types one after another, and adjusts the navigation settings last. It keeps no
 * state; everything it changes belongs to the world passed in, so each new world needs its own
 * call. Navigation is looked up and not created here, so it has to be in the world beforehand for
 * the wider search to take effect.
 */
#include "game/GameModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/ads/AdEventListener.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdTestPanel.h"
#include "game/crowd/Civilian.h"
#include "game/crowd/PedestrianGait.h"
#include "game/crowd/WanderingAI.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/CharacterSelectionScript.h"
#include "game/frontend/GarageScreens.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/frontend/MainMenuCameraControl.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/RideSelectionScript.h"
#include "game/frontend/SettingScript.h"
#include "game/frontend/SplashScript.h"
#include "game/frontend/UIControl.h"
#include "game/gameplay/Countdown.h"
#include "game/gameplay/DayRides.h"
#include "game/gameplay/DayRoute.h"
#include "game/gameplay/DeliveryDestination.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PauseOnFocusLoss.h"
#include "game/gameplay/PlayerScript.h"
#include "game/gameplay/PlayerVehicle.h"
#include "game/gameplay/WaterCollider.h"
#include "game/navigation/Checkpoint.h"
#include "game/navigation/CheckpointController.h"
#include "game/navigation/IntelligentDistanceCalculator.h"
#include "game/navigation/LookAtTargetController.h"
#include "game/navigation/WallArrowAnimation.h"
#include "game/shopping/CartController.h"
#include "game/shopping/ProductScript.h"
#include "game/vehicles/HeliRotorController.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/RiderFigure.h"
#include "game/vehicles/VolocopterPanel.h"
#include "game/vehicles/keyboardControls.h"

namespace game {
namespace {

// How far across the ground a point asked of the navigation mesh is matched, each way, metres.
constexpr float kNavSearchAcross = 5.0f;

}  // namespace

// Works without navigation too: when the world has no Navigation, the lookup gives null and only
// the registration happens. The search reaches 5 m each way across the ground, which leaves 0.8 m
// to spare over the 4.2 m between a road's centre line and the pavement. Wider roads would need a
// larger kNavSearchAcross.
void InstallGame(engine::World& world) {
    // Held by reference, so the registrations land in the world's own registry and not in a copy.
    engine::ComponentRegistry& r = world.registry();
    r.Register<SoundManagerScript>();
    r.Register<LoadingScript>();
    r.Register<GameManager>();
    r.Register<DayRides>();
    r.Register<GamePlayScript>();
    r.Register<GameOverScript>();
    r.Register<PlayerScript>();
    r.Register<PlayerVehicle>();
    r.Register<CartController>();
    r.Register<ProductScript>();
    r.Register<IntelligentDistanceCalculator>();
    r.Register<PauseOnFocusLoss>();
    r.Register<Countdown>();
    r.Register<DeliveryDestination>();
    r.Register<DayRoute>();
    r.Register<WaterCollider>();
    r.Register<Checkpoint>();
    r.Register<CheckpointController>();
    r.Register<LookAtTargetController>();
    r.Register<WallArrowAnimation>();
    r.Register<Civilian>();
    r.Register<WanderingAI>();
    r.Register<PedestrianGait>();
    r.Register<SplashScript>();
    r.Register<UIControl>();
    r.Register<MainMenuScript>();
    r.Register<MainMenuCameraControl>();
    r.Register<SettingScript>();
    r.Register<LevelSelectionScript>();
    r.Register<RideSelectionScript>();
    r.Register<CharacterSelectionScript>();
    r.Register<GarageScreens>();
    r.Register<HelicopterController>();
    r.Register<HeliRotorController>();
    r.Register<VolocopterPanel>();
    r.Register<RiderFigure>();
    r.Register<keyboardControls>();
    // AdManager does not depend on a scene alone to exist: AdManager::InCharge also adds one from
    // code when an advert call finds none in charge.
    r.Register<AdManager>();
    r.Register<AdEventListener>();
    r.Register<AdTestPanel>();
    // The roads are not walkable: a wanderer's target drawn on a road's centre line lies 4.2 m from the
    // pavement (half of 8 m and the kerb), and must still be met there rather than be refused.
    if (engine::Navigation* nav = world.Get<engine::Navigation>())
        nav->settings().searchExtents = {kNavSearchAcross, 4.0f, kNavSearchAcross};
}

}  // namespace game
