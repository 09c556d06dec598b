#pragma once

#include <filesystem>

#include "engine/core/Subsystem.h"

namespace app {

class ScriptPlayer;

/// Plays the autoplay scripts through a range of days in one process, so the start-up is paid once:
/// when a day's script has passed, the gameplay scene is loaded at the next day and that day's script
/// plays from its first step. After the last day, or a failure, the game quits.
class AutoplayDays : public engine::Subsystem {
public:
    /// `scripts`: the folder of day1.txt to day10.txt.
    AutoplayDays(ScriptPlayer& player, std::filesystem::path scripts, int firstDay, int lastDay);

    /// The script of a day in the folder.
    static std::filesystem::path ScriptOf(const std::filesystem::path& scripts, int day);

    engine::Phase phase() const override { return engine::Phase::Script; }
    void OnInput(engine::World& world) override;
    void OnSceneLoaded(engine::World& world) override;

    /// Days whose script has passed.
    int daysPlayed() const { return played_; }
    /// 2 when a day's script could not be read, else 0.
    int exitCode() const { return exitCode_; }

private:
    void Stop(engine::World& world, int code);

    ScriptPlayer* player_;
    std::filesystem::path scripts_;
    int day_;
    int last_;
    int played_ = 0;
    int exitCode_ = 0;
    bool loading_ = false;
    bool stopped_ = false;
};

}  // namespace app
