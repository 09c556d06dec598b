#include <gtest/gtest.h>

#include "app/ScriptDrive.h"

namespace app {
namespace {

// A leg up the z axis from the origin to z 50, driven at 10 m/s.
const DriveLeg kNorth{{0.0f, 0.0f}, {0.0f, 50.0f}, 10.0f};

struct Case {
    const char* what;
    glm::vec2 at;
    float heading, turning, speed;
    bool go, stop, left, right, arrived;
};

class DriveDecisionTest : public ::testing::TestWithParam<Case> {};

TEST_P(DriveDecisionTest, HoldsThePadsThatKeepItOnTheLine) {
    const Case& c = GetParam();
    const DrivePads p = DriveDecision(kNorth, c.at, c.heading, c.turning, c.speed);
    EXPECT_EQ(p.go, c.go) << c.what;
    EXPECT_EQ(p.stop, c.stop) << c.what;
    EXPECT_EQ(p.left, c.left) << c.what;
    EXPECT_EQ(p.right, c.right) << c.what;
    EXPECT_EQ(p.arrived, c.arrived) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveDecisionTest,
    ::testing::Values(
        Case{"on the line and slow: only the pedal", {0, 10}, 0, 0, 2, true, false, false, false, false},
        Case{"within the speed band: coasts", {0, 10}, 0, 0, 10.5f, false, false, false, false, false},
        Case{"too fast: brakes", {0, 10}, 0, 0, 13, false, true, false, false, false},
        Case{"left of the line: steers right", {-3, 10}, 0, 0, 10, false, false, false, true, false},
        Case{"right of the line: steers left", {3, 10}, 0, 0, 10, false, false, true, false, false},
        // 3 m off, aiming 5 m ahead is 31 degrees right; swinging 88 degrees a second towards it is
        // enough, so the wheel is let go before the car points there.
        Case{"already swinging onto the line: lets go", {-3, 0}, 0, 88, 2, true, false, false, false, false},
        Case{"swinging past the line: steers back", {-3, 0}, 0, 150, 2, true, false, true, false, false},
        Case{"facing back down the road: turns round", {0, 10}, 180, 0, 10, false, false, true, false, false},
        Case{"level with the end: arrived, nothing held",
             {1, 50.2f},
             0,
             0,
             2,
             false,
             false,
             false,
             false,
             true}));

TEST(DriveDecision, ALegOfNoLengthIsArrivedAtOnce) {
    EXPECT_TRUE(DriveDecision({{4, 4}, {4, 4}, 5}, {0, 0}, 0, 0, 0).arrived);
}

}  // namespace
}  // namespace app
