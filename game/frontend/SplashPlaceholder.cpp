/*
 * Starts a coroutine that waits out `seconds` without blocking the frame loop, then has the scene
 * manager load the main menu.
 */
#include "game/frontend/SplashPlaceholder.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/foundation/Scenes.h"

namespace game {

void SplashPlaceholder::OnStart() {
    StartSequence(ShowThenLoad());
}

engine::Sequence SplashPlaceholder::ShowThenLoad() {
    co_await engine::Wait{seconds};
    world().scenes().LoadScene(scene::kMainMenu);
}

}  // namespace game
