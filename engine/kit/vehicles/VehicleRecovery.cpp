/*
 * Keeps a short history of poses in which the vehicle stood on all wheels, and each step checks
 * for a fall or a lasting overturn. Either one returns the oldest pose, levelled, and restarts the
 * history from it.
 */
#include "engine/kit/vehicles/VehicleRecovery.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Upright, keeping only the heading: a vehicle is put back on its wheels.
glm::quat Level(const glm::quat& rotation) {
    const glm::vec3 f = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Facing +x gives 90 degrees; a nose pointing straight up or down has no heading, so 0 is
    // used.
    const float heading = (f.x * f.x + f.z * f.z) > 1e-6f ? std::atan2(f.x, f.z) : 0.0f;
    return glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

void VehicleRecovery::Restart(const Place& place) {
    places_[0] = {place.position, Level(place.rotation)};
    count_ = 1;
    sinceSample_ = 0.0f;
    overturnedFor_ = 0.0f;
}

std::optional<VehicleRecovery::Place> VehicleRecovery::SafePlace() const {
    if (count_ == 0) return std::nullopt;
    return places_[0];
}

std::optional<VehicleRecovery::Place> VehicleRecovery::Step(const RecoverySettings& settings,
                                                            const Place& place, bool onWheels, float dt) {
    const float upY = (place.rotation * glm::vec3(0.0f, 1.0f, 0.0f)).y;
    // Above 0.9 means tilted less than about 26 degrees.
    if (onWheels && upY > 0.9f) {
        sinceSample_ += dt;
        if (count_ == 0 || sinceSample_ >= kSampleSeconds) {
            sinceSample_ = 0.0f;
            if (count_ == kKept) {
                // Moves the oldest place to the end, where the new one overwrites it.
                std::rotate(places_.begin(), places_.begin() + 1, places_.end());
                --count_;
            }
            places_[count_++] = place;
        }
    }
    overturnedFor_ = upY < 0.3f ? overturnedFor_ + dt : 0.0f;

    if (count_ == 0) return std::nullopt;
    // Measured from the newest place, so a long drive downhill is not taken for a fall.
    const bool fell = place.position.y < places_[count_ - 1].position.y - settings.fallDepth;
    if (!fell && overturnedFor_ < settings.overturnedSeconds) return std::nullopt;
    // Copied before Restart overwrites the history.
    const Place back{places_[0].position, Level(places_[0].rotation)};
    Restart(back);
    return back;
}

}  // namespace engine
