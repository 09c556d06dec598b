#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/CrowdClock.h"

namespace engine {
namespace {

// Whatever the frame rate, the crowd takes the same number of steps for the same game time, never
// falls behind by a step nor runs two ahead, and the frames between are drawn in order.
TEST(CrowdClock, StepsKeepPaceWithTheFramesAtAnyFrameRate) {
    for (const float frame : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f, 1.0f / 15.0f, 0.1f, 0.25f}) {
        CrowdClock clock;
        double elapsed = 0.0;
        long steps = 0;
        float lastAlong = 0.0f;
        for (int i = 0; i < static_cast<int>(60.0f / frame); ++i) {
            const int owed = clock.Advance(frame);
            elapsed += frame;
            steps += owed;
            // The crowd's time lies within one step ahead of the frame's.
            const double ahead = static_cast<double>(steps) * CrowdClock::kStep - elapsed;
            ASSERT_GT(ahead, -1e-3) << "frame " << frame << ", " << i;
            ASSERT_LT(ahead, CrowdClock::kStep + 1e-3) << "frame " << frame << ", " << i;
            ASSERT_GE(clock.along(), 0.0f);
            ASSERT_LE(clock.along(), 1.0f);
            if (owed == 0) {
                EXPECT_GE(clock.along(), lastAlong) << "frame " << frame << ", " << i;
            }
            lastAlong = clock.along();
        }
        EXPECT_NEAR(static_cast<double>(steps), elapsed / CrowdClock::kStep, 1.0) << "frame " << frame;
    }
}

// 60 Hz frames step the crowd at an even cadence, drawing the last frame of each step at the crowd's
// own position, with no drift over minutes of play.
TEST(CrowdClock, WindowFramesStepTheCrowdAtAnEvenCadence) {
    CrowdClock clock;
    const int perStep = static_cast<int>(std::lround(CrowdClock::kStep * 60.0f));
    ASSERT_EQ(clock.Advance(1.0f / 60.0f), 1);  // the first frame starts the crowd off
    for (int n = 0; n < 600; ++n) {
        for (int i = 1; i < perStep; ++i) ASSERT_EQ(clock.Advance(1.0f / 60.0f), 0) << n << ", " << i;
        ASSERT_FLOAT_EQ(clock.along(), 1.0f) << n;
        ASSERT_EQ(clock.Advance(1.0f / 60.0f), 1) << n;
    }
}

}  // namespace
}  // namespace engine
