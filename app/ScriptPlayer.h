#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Script.h"
#include "app/ScriptStick.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/Subsystem.h"

namespace app {

/// Plays a script against the live game, one step after the other, through the input path a player
/// uses (widget touches, the joystick, keys). Waits and time-outs count real frame time, so a paused
/// game cannot hang a script. A failed check ends the run with its line, the step and what was found.
/// From its creation on it watches the log: an error line (a configuration fault among them) fails the
/// run, unless the script declares that line expected by naming it in `expect-log` or `until log`.
class ScriptPlayer : public engine::Subsystem {
public:
    ScriptPlayer(Script script, std::string label);
    ~ScriptPlayer() override;
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    engine::Phase phase() const override { return engine::Phase::Script; }
    void OnInput(engine::World& world) override;

    bool finished() const { return finished_; }
    /// 0 when every step passed and no undeclared error line was logged, else 1.
    int exitCode() const { return exitCode_; }
    const std::string& failure() const { return failure_; }

    /// Set when frames are drawn; a screenshot step then asks for the picture of the frame it runs in.
    bool drawing = false;
    /// The application quits when the script is done; off when something plays it again.
    bool quitWhenDone = true;
    /// Plays another script from its first step, as a new player would.
    void Restart(Script script, std::string label);
    /// The file a screenshot step asked for since the last call, or empty.
    std::string TakeScreenshotRequest() { return std::exchange(pendingShot_, {}); }

private:
    /// Runs the current step; true when it is done and the next may start.
    bool Advance(engine::World& world, const ScriptStep& step);
    /// Fails, saying what was found, when the condition does not hold.
    engine::Result<> Check(engine::World& world, const std::vector<std::string>& condition) const;
    void Fail(const ScriptStep& step, const std::string& found);
    void Fail(const std::string& failure);
    void OnLogLine(engine::LogLevel level, std::string_view line);
    /// Holds (or lets go of) a widget with a finger of its own; false when it cannot be touched.
    bool Hold(engine::World& world, const ScriptStep& step, const std::string& path, bool down);
    /// One frame of a drive step: the pads for this frame; true once at the leg's end (pads let go).
    bool Drive(engine::World& world, const ScriptStep& step);
    void NoteExpectedLines();

    Script script_;
    std::string label_;
    std::set<std::string, std::less<>> expectedLines_;
    size_t next_ = 0;
    bool stepStarted_ = false;
    double stepStart_ = 0.0;
    bool finished_ = false;
    int exitCode_ = 0;
    std::string failure_;
    std::string pendingShot_;
    StickState stick_;
    std::map<std::string, int> held_;  ///< widget path -> the finger holding it
};

}  // namespace app
