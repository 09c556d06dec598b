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
#include "game/shopping/CartController.h"

namespace game {

void InstallGame(engine::World& world) {
    engine::ComponentRegistry& r = world.registry();
    if (r.Find("GameOverScript")) return;
    r.Register<SoundManagerScript>("SoundManagerScript");
    r.Register<LoadingScript>("LoadingScript");
    r.Register<GameManager>("GameManager");
    r.Register<GamePlayScript>("GamePlayScript");
    r.Register<GameOverScript>("GameOverScript");
    r.Register<PlayerScript>("PlayerScript");
    r.Register<PlayerVehicle>("PlayerVehicle");
    r.Register<CartController>("CartController");
    r.Register<SplashPlaceholder>("SplashPlaceholder");
    r.Register<MenuPlaceholder>("MenuPlaceholder");
}

}  // namespace game
