#include "game/GameModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/frontend/MenuPlaceholder.h"
#include "game/frontend/SplashPlaceholder.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/PlayerScript.h"
#include "game/gameplay/PlayerVehicle.h"
#include "game/navigation/IntelligentDistanceCalculator.h"
#include "game/shopping/CartController.h"
#include "game/shopping/ProductScript.h"

namespace game {

void InstallGame(engine::World& world) {
    engine::ComponentRegistry& r = world.registry();
    r.Register<SoundManagerScript>();
    r.Register<LoadingScript>();
    r.Register<GameManager>();
    r.Register<GamePlayScript>();
    r.Register<GameOverScript>();
    r.Register<PlayerScript>();
    r.Register<PlayerVehicle>();
    r.Register<CartController>();
    r.Register<ProductScript>();
    r.Register<IntelligentDistanceCalculator>();
    r.Register<SplashPlaceholder>();
    r.Register<MenuPlaceholder>();
}

}  // namespace game
