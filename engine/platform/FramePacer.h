#pragma once

#include <cstdint>

namespace engine::platform {

/// Measures real frame time and keeps the loop near its target rate when the display does not.
/// A frame longer than `maxDelta` counts as `maxDelta`, so a stall (a breakpoint, a slow load) does not
/// make physics run a spiral of catch-up steps.
class FramePacer {
public:
    FramePacer(double targetSeconds, double maxDelta);

    /// Seconds since the previous call (the first call gives the target), capped at `maxDelta`.
    float NextDelta();
    /// Sleeps the rest of the target frame, if any: none when the frame (presenting included) has taken
    /// its time already, as under vsync at the target rate.
    void WaitForFrameEnd();
    static float Cap(double seconds, double maxDelta);

private:
    double target_;
    double maxDelta_;
    uint64_t last_ = 0;
    uint64_t frameStart_ = 0;
};

}  // namespace engine::platform
