#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDrive.h"

namespace app {
namespace {

// A leg up the z axis from the origin to z 50, driven at 10 m/s.
const DriveLeg kNorth{{0.0f, 0.0f}, {0.0f, 50.0f}, 10.0f};

struct Case {
    const char* name;
    glm::vec2 at;
    float heading, turning, speed;
    std::string held;  ///< the pads held: G go, S stop, L left, R right; A when arrived
};

std::string Held(const DrivePads& p) {
    return std::string(p.go ? "G" : "") + (p.stop ? "S" : "") + (p.left ? "L" : "") + (p.right ? "R" : "") +
           (p.arrived ? "A" : "");
}

class DriveDecisionTest : public ::testing::TestWithParam<Case> {};

TEST_P(DriveDecisionTest, HoldsThePadsThatKeepItOnTheLine) {
    const Case& c = GetParam();
    EXPECT_EQ(Held(DriveDecision(kNorth, c.at, c.heading, c.turning, c.speed)), c.held);
}

// 3 m off the line, the aim 5 m ahead lies 31 degrees to the right: swinging 88 degrees a second towards
// it is enough, so the wheel is let go before the car points there; at 150 it steers back.
INSTANTIATE_TEST_SUITE_P(Cases, DriveDecisionTest,
                         ::testing::Values(Case{"SlowOnTheLineOnlyThePedal", {0, 10}, 0, 0, 2, "G"},
                                           Case{"WithinTheSpeedBandCoasts", {0, 10}, 0, 0, 10.5f, ""},
                                           Case{"TooFastBrakes", {0, 10}, 0, 0, 13, "S"},
                                           Case{"LeftOfTheLineSteersRight", {-3, 10}, 0, 0, 10, "R"},
                                           Case{"RightOfTheLineSteersLeft", {3, 10}, 0, 0, 10, "L"},
                                           Case{"SwingingOntoTheLineLetsGo", {-3, 0}, 0, 88, 2, "G"},
                                           Case{"SwingingPastTheLineSteersBack", {-3, 0}, 0, 150, 2, "GL"},
                                           Case{"FacingBackTurnsRound", {0, 10}, 180, 0, 10, "L"},
                                           Case{"LevelWithTheEndHoldsNothing", {1, 50.2f}, 0, 0, 2, "A"}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

TEST(DriveDecision, ALegOfNoLengthIsArrivedAtOnce) {
    EXPECT_TRUE(DriveDecision({{4, 4}, {4, 4}, 5}, {0, 0}, 0, 0, 0).arrived);
}

}  // namespace
}  // namespace app
