// A scene file of any bytes loaded into the live game: every component type registered, the game's
// assets and prefabs beside it, then a few frames played headless. A bad file is refused with one
// message and the game goes on; a good one runs without crashing.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ProfileFile() {
    static const fs::path file = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "ec-fuzz-scene-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Log::SetEcho(false);
        return fs::path(pattern) / "profile.db";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(ProfileFile().string() + suffix, ec);

    // A fresh game for every input, so one input cannot leave anything behind for the next.
    engine::World world;
    app::Options options;
    options.headless = true;
    options.profile = ProfileFile().string();
    if (!app::InstallModules(world, options)) std::abort();
    if (!world.scenes().SetAssetsDir(fs::path(EC_SOURCE_DIR) / "assets")) std::abort();

    engine::Log::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!world.scenes().LoadSceneText(text, "Fuzz")) {
        if (engine::Log::Lines().size() != 1) std::abort();  // one message, nothing else
        return 0;
    }
    for (int frame = 0; frame < 5; ++frame) world.Frame(1.0f / 60.0f);
    return 0;
}
