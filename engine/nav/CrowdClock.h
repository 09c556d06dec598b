#pragma once

#include <algorithm>

namespace engine {

/// The crowd's time beside the frames'. The crowd moves in steps of kStep game time, fewer than the
/// frames (walkers change their minds a few times a second), and runs up to one step ahead of the frame;
/// each frame draws the walkers `along()` the way between their last two crowd positions.
class CrowdClock {
public:
    static constexpr float kStep = 1.0f / 15.0f;

    /// The crowd steps a frame of `dt` game time owes.
    int Advance(float dt) {
        int steps = 0;
        for (ahead_ -= dt; ahead_ < -kSlack; ahead_ += kStep) ++steps;
        return steps;
    }
    /// 0 at the crowd's last step but one, 1 at its last.
    float along() const { return std::clamp(1.0f - ahead_ / kStep, 0.0f, 1.0f); }
    void Reset() { ahead_ = 0.0f; }

private:
    // A frame that lands on the crowd's time but for rounding (four of 1/60 s) owes no step yet.
    static constexpr float kSlack = 1e-5f;
    float ahead_ = 0.0f;
};

}  // namespace engine
