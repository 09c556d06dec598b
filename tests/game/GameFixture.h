#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreModule.h"
#include "engine/ui/UiModule.h"
#include "game/GameModule.h"
#include "game/foundation/GameConstants.h"

namespace game::test {

/// A world with the services the game's components use: widgets, recorded audio, a profile in a
/// temporary folder, recorded links. Run state starts as at process start.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameConstants::ResetForNewProcess();
        engine::Log::Clear();
        dir_ = std::filesystem::temp_directory_path() /
               ("ec_game_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::InstallUi(world);
        engine::InstallAudio(world);
        audio = &world.Get<engine::AudioSystem>()->UseBackend<engine::RecordingAudioBackend>();
        store = &engine::InstallStore(world, dir_ / "profile.db");
        engine::Application::Of(world);
        InstallGame(world);
    }
    void TearDown() override {
        GameConstants::ResetForNewProcess();
        std::filesystem::remove_all(dir_);
    }

    /// Frames of `dt` seconds until `seconds` of real time have passed.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) world.Frame(dt);
    }
    engine::SceneObject& Make(const char* name, engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent);
    }

    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::ProfileStore* store = nullptr;
    engine::QuietLog quiet;

private:
    std::filesystem::path dir_;
};

}  // namespace game::test
