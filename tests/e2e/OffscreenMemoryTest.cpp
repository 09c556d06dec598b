// The memory of a long offscreen run: the game drawn without a display must not pile frames up inside
// the driver. Runs in a program of its own: the peak resident set is the whole process's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Modules.h"
#include "app/Runner.h"
#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "game/foundation/GameConstants.h"

#if defined(__SANITIZE_ADDRESS__)
// Freed blocks wait in AddressSanitizer's quarantine (256 MB by default), which would read as growth.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif

namespace {

constexpr long kFrames = 3000;
constexpr long kWarmUpFrames = 300;
// Between the warmed-up frame and the end: a driver queueing frames grew by hundreds of megabytes here.
constexpr long kGrowthBoundKb = 48 * 1024;
#if !defined(__SANITIZE_ADDRESS__)
// The whole day in memory, 150 MB (decimal) at most: the models, 53 people, the navigation mesh and
// the software driver come to about 141 MB, and to 147 MB on a first run, which compiles every shader
// and bakes the navigation mesh.
constexpr long kPeakBoundKb = 150'000'000 / 1024;
#endif

/// A line of /proc/self/status in kB ("VmHWM" is the peak resident set, "VmRSS" the current one).
long StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

/// Reads the peak resident set once the run has warmed up.
class PeakAtFrame : public engine::Subsystem {
public:
    explicit PeakAtFrame(long frame) : frame_(frame) {}
    engine::Phase phase() const override { return engine::Phase::Render; }
    void OnRender(engine::World& world) override {
        if (static_cast<long>(world.frame()) == frame_) peakKb = StatusKb("VmHWM");
    }
    long peakKb = -1;

private:
    long frame_;
};

TEST(OffscreenMemory, ThreeThousandDrawnFramesOfADayKeepTheMemoryFlat) {
    game::GameConstants::ResetForNewProcess();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ec_memory_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::Options options;
    options.offscreen = true;
    options.day = 1;
    options.frames = kFrames;
    options.profile = (dir / "profile.db").string();
    {
        engine::World world;
        ASSERT_TRUE(app::InstallModules(world, options));
        ASSERT_EQ(app::StartGame(world, options, EC_SOURCE_DIR "/assets"), 0);
        auto& sampler = world.AddSubsystem<PeakAtFrame>(kWarmUpFrames);
        const int code = app::Run(world, options);
        if (code != 0 && sampler.peakKb < 0)
            GTEST_SKIP() << "no offscreen GL here (needs SDL's offscreen driver with EGL)";
        ASSERT_EQ(code, 0);
        const long endKb = StatusKb("VmHWM");
        ASSERT_GT(sampler.peakKb, 0);
        std::printf("peak resident memory: %ld MB after %ld frames, %ld MB after %ld\n",
                    sampler.peakKb / 1024, kWarmUpFrames, endKb / 1024, kFrames);
        EXPECT_LE(endKb - sampler.peakKb, kGrowthBoundKb)
            << "the peak grew from " << sampler.peakKb << " kB to " << endKb << " kB";
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LE(endKb, kPeakBoundKb);
#endif
    }
    game::GameConstants::ResetForNewProcess();
    std::filesystem::remove_all(dir);
}

}  // namespace
