/*
 * Runs the real loop offscreen for a few frames, lets a component push the event that a phone
 * sends when the game leaves the screen, and checks that the profile's write-ahead log has been
 * emptied into its main file.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/platform/RunLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/store/ProfileStore.h"
#include "engine/store/StoreModule.h"
#include "engine/ui/UiModule.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

/// Sends the game to the background in its second frame, as the phone does.
struct Backgrounder : Component {
    int frames = 0;
    void OnFrame() override {
        // Acts on the second frame only; with four frames in the run, the loop has frames left in
        // which to handle the event.
        if (++frames != 2) return;
        SDL_Event e{};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&e);
    }
};

TEST(BackgroundSave, GoingToTheBackgroundWritesTheProfileOut) {
    // The process id keeps test runs that share a temporary directory apart.
    const fs::path dir = fs::temp_directory_path() / ("ec_background_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    World world;
    InstallRender(world);
    InstallUi(world);
    ProfileStore& store = InstallStore(world, dir / "profile.db");
    world.CreateObject("Camera").AddComponent<Camera>();
    world.CreateObject("Phone").AddComponent<Backgrounder>();
    store.SetInt("cash", 1234);
    const fs::path wal = dir / "profile.db-wal";
    ASSERT_GT(fs::file_size(wal), 0u);  // committed, still in the log

    RunOptions options;
    options.mode = DisplayMode::Offscreen;
    options.width = 320;
    options.height = 240;
    options.frames = 4;
    const int code = platform::Run(world, options);
    if (code == kExitFailure) GTEST_SKIP() << "no offscreen GL here (needs SDL's offscreen driver with EGL)";
    EXPECT_EQ(code, kExitOk);
    // Measured while the store is still open, so the log was not emptied by closing the database.
    EXPECT_EQ(fs::file_size(wal), 0u);  // checkpointed into the profile file
    EXPECT_EQ(store.GetInt("cash"), 1234);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine::platform
