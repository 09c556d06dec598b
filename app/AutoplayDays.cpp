#include "app/AutoplayDays.h"

#include <string>

#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Scenes.h"

namespace app {

AutoplayDays::AutoplayDays(ScriptPlayer& player, int firstDay, int lastDay)
    : player_(&player), day_(firstDay), last_(lastDay) {
    player_->quitWhenDone = false;
}

void AutoplayDays::OnInput(engine::World& world) {
    if (loading_ || !player_->finished()) return;
    if (player_->exitCode() == 0) ++played_;
    if (player_->exitCode() != 0 || day_ >= last_) {
        engine::Application::Of(world).Quit();
        return;
    }
    // Straight into the next day, as --day starts one; the script starts again once it has loaded.
    ++day_;
    game::GameConstants::levelNo = day_;
    engine::Log::Info("Autoplay: day " + std::to_string(day_));
    loading_ = world.scenes().LoadScene(game::scene::kGamePlay);
    if (!loading_) engine::Application::Of(world).Quit();  // the loader has said why
}

void AutoplayDays::OnSceneLoaded(engine::World&) {
    if (!loading_) return;
    loading_ = false;
    player_->Restart();
}

}  // namespace app
