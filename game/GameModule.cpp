#include "game/GameModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/foundation/LoadingScript.h"
#include "game/foundation/SoundManagerScript.h"
#include "game/gameplay/GameOverScript.h"
#include "game/shopping/CartController.h"

namespace game {

void InstallGame(engine::World& world) {
    engine::ComponentRegistry& r = world.registry();
    if (r.Find("GameOverScript")) return;
    r.Register<SoundManagerScript>("SoundManagerScript");
    r.Register<LoadingScript>("LoadingScript");
    r.Register<GameOverScript>("GameOverScript");
    r.Register<CartController>("CartController");
}

}  // namespace game
