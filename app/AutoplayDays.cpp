#include "app/AutoplayDays.h"

#include <cstdio>
#include <string>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/Scenes.h"

namespace app {

AutoplayDays::AutoplayDays(ScriptPlayer& player, std::filesystem::path scripts, int firstDay, int lastDay)
    : player_(&player), scripts_(std::move(scripts)), day_(firstDay), last_(lastDay) {
    player_->quitWhenDone = false;
}

std::filesystem::path AutoplayDays::ScriptOf(const std::filesystem::path& scripts, int day) {
    return scripts / ("day" + std::to_string(day) + ".txt");
}

void AutoplayDays::Stop(engine::World& world, int code) {
    stopped_ = true;
    exitCode_ = code;
    engine::Application::Of(world).Quit();
}

void AutoplayDays::OnInput(engine::World& world) {
    if (stopped_ || loading_ || !player_->finished()) return;
    if (player_->exitCode() != 0) return Stop(world, 0);  // the script says what failed
    ++played_;
    if (day_ >= last_) return Stop(world, 0);
    // Straight into the next day, as --day starts one; its script starts once the scene has loaded.
    ++day_;
    // As the result's Next does: the day before's outcome must not carry over (its game-over would keep
    // the next day's zones shut).
    game::GameConstants::ResetAllStatic2();
    world.time().timeScale = 1.0f;
    game::GameConstants::levelNo = day_;
    engine::Log::Info("Autoplay: day " + std::to_string(day_));
    loading_ = world.scenes().LoadScene(game::scene::kGamePlay);
    if (!loading_) Stop(world, 1);  // the loader has said why
}

void AutoplayDays::OnSceneLoaded(engine::World& world) {
    if (!loading_) return;
    loading_ = false;
    // A fault while the day loaded has failed the finished script; it stands.
    if (player_->exitCode() != 0) return Stop(world, 0);
    const std::filesystem::path file = ScriptOf(scripts_, day_);
    engine::Result<Script> next = LoadScript(file.string());
    if (!next) {
        std::fprintf(stderr, "errandcity: %s\n", next.error().c_str());
        return Stop(world, 2);
    }
    player_->Restart(std::move(next).value(), file.string());
}

}  // namespace app
