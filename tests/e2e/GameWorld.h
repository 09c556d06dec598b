#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Modules.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/ProfileKeys.h"

namespace e2e {

/// The game as the binary installs it, headless, on a fresh profile in a folder of its own, with the
/// real assets. Run state starts as at process start.
class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameConstants::ResetForNewProcess();
        dir_ = std::filesystem::temp_directory_path() /
               ("ec_e2e_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        app::Options options;
        options.headless = true;
        options.profile = (dir_ / "profile.db").string();
        ASSERT_TRUE(app::InstallModules(world, options));
        ASSERT_TRUE(world.scenes().SetAssetsDir(EC_SOURCE_DIR "/assets"));
        store = world.Get<engine::ProfileStore>();
        game::ApplyFirstRunDefaults(*store);
    }
    void TearDown() override {
        game::GameConstants::ResetForNewProcess();
        std::filesystem::remove_all(dir_);
    }

    /// Loads the gameplay scene at that day, as the day selection would.
    void StartDay(int day) {
        game::GameConstants::levelNo = day;
        const engine::Result<> r = world.scenes().LoadSceneNow("GamePlay");
        ASSERT_TRUE(r) << r.error();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Frame(1.0f / 60.0f);
    }

    engine::World world;
    engine::ProfileStore* store = nullptr;

private:
    std::filesystem::path dir_;
};

}  // namespace e2e
