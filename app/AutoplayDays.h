#pragma once

#include "engine/core/Subsystem.h"

namespace app {

class ScriptPlayer;

/// Plays the autoplay script through a range of days in one process, so the start-up is paid once:
/// when a day's script has passed, the gameplay scene is loaded at the next day and the script plays
/// again from its first step. After the last day, or a failed script, the game quits.
class AutoplayDays : public engine::Subsystem {
public:
    AutoplayDays(ScriptPlayer& player, int firstDay, int lastDay);

    engine::Phase phase() const override { return engine::Phase::Script; }
    void OnInput(engine::World& world) override;
    void OnSceneLoaded(engine::World& world) override;

    /// Days whose script has passed.
    int daysPlayed() const { return played_; }

private:
    ScriptPlayer* player_;
    int day_;
    int last_;
    int played_ = 0;
    bool loading_ = false;
};

}  // namespace app
