#include "app/ScriptDrive.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kMinLookAhead = 5.0f;   // metres
constexpr float kLookAheadTime = 0.7f;  // seconds of travel
constexpr float kSteerDeadBand = 2.5f;  // degrees either side of the aim where the wheel is let go
constexpr float kSteerLead = 0.35f;     // seconds of the heading's swing allowed for
constexpr float kSpeedBelow = 0.5f;     // m/s under the leg's speed before the pedal goes down
constexpr float kSpeedAbove = 1.5f;     // m/s over it before the brake does

}  // namespace

DrivePads DriveDecision(const DriveLeg& leg, glm::vec2 position, float heading, float turning, float speed) {
    DrivePads pads;
    const glm::vec2 along = leg.to - leg.from;
    const float length = glm::length(along);
    if (length <= 0.0f) {
        pads.arrived = true;
        return pads;
    }
    const glm::vec2 dir = along / length;
    const float progress = glm::dot(position - leg.from, dir);
    if (progress >= length) {
        pads.arrived = true;
        return pads;
    }
    const float ahead = std::max(kMinLookAhead, speed * kLookAheadTime);
    const glm::vec2 aim = leg.from + dir * std::min(progress + ahead, length + ahead);
    const glm::vec2 to = aim - position;
    const float bearing = glm::degrees(std::atan2(to.x, to.y));
    const float off = std::remainder(bearing - heading, 360.0f) - turning * kSteerLead;
    pads.right = off > kSteerDeadBand;
    pads.left = off < -kSteerDeadBand;
    pads.go = speed < leg.speed - kSpeedBelow;
    pads.stop = speed > leg.speed + kSpeedAbove;
    return pads;
}

}  // namespace app
