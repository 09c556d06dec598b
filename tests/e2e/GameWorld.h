#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Modules.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/UiTap.h"
#include "game/ads/AdManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameUtilities.h"
#include "game/foundation/ProfileKeys.h"

namespace e2e {

/// The game as the binary installs it, headless, on a fresh profile in a folder of its own, with the
/// real assets and settings; the ad network fills every request, with a fixed seed. Run state starts as
/// at process start. Sound goes to a recorder.
class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameConstants::ResetForNewProcess();
        engine::Log::Clear();  // a script waiting for a line must not find one from an earlier test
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
        engine::Result<game::GameSettings> read =
            game::GameSettings::Load(EC_SOURCE_DIR "/assets/settings.json");
        ASSERT_TRUE(read) << read.error();
        game::GameSettings settings = std::move(read).value();
        game::GameUtilities::Apply(settings);
        game::AdManager::Apply(settings);
        settings.adNetwork.seed = 1;
        settings.adNetwork.fillRate = 1.0f;
        sdk = world.Get<engine::ads::AdSdk>();
        sdk->Configure(settings.adNetwork);
        audio = &world.Get<engine::AudioSystem>()->UseBackend<engine::RecordingAudioBackend>();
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
    /// Frames until `done` holds or `limit` seconds pass; whether it came to hold.
    template <class Done>
    bool RunUntil(Done done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && !done(); ++i) world.Frame(1.0f / 60.0f);
        return done();
    }
    bool Active(const std::string& path) {
        engine::SceneObject* o = world.Find(path);
        return o && o->activeInHierarchy();
    }
    /// A touch down and up on the widget, and the frame that takes it.
    void Tap(const std::string& path) {
        engine::SceneObject* o = world.Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        ASSERT_TRUE(engine::ui::Tap(world, *o));
        world.Frame(1.0f / 60.0f);
    }
    /// The device's back key, pressed and let go.
    void Back() {
        world.Get<engine::Input>()->QueueKey(engine::Key::Escape, true);
        world.Frame(1.0f / 60.0f);
        world.Get<engine::Input>()->QueueKey(engine::Key::Escape, false);
        world.Frame(1.0f / 60.0f);
    }
    /// Plays a script file of tests/e2e to its end; the failure, if any, names line and step.
    void Play(const char* file) {
        const engine::Result<app::Script> parsed = app::LoadScript(std::string(EC_E2E_DIR) + "/" + file);
        ASSERT_TRUE(parsed) << parsed.error();
        auto& player = world.AddSubsystem<app::ScriptPlayer>(*parsed, file);
        for (int frame = 0; frame < 60 * 120 && !player.finished(); ++frame) world.Frame(1.0f / 60.0f);
        ASSERT_TRUE(player.finished());
        EXPECT_EQ(player.exitCode(), 0) << player.failure();
    }
    size_t Clicks() const {
        size_t n = 0;
        for (const engine::AudioEvent& e : audio->Of(engine::AudioEvent::Kind::OneShot))
            n += e.clip == "click";
        return n;
    }

    engine::World world;
    engine::ProfileStore* store = nullptr;
    engine::ads::AdSdk* sdk = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;

private:
    std::filesystem::path dir_;
};

}  // namespace e2e
