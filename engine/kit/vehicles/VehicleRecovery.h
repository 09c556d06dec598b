#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// When a vehicle is put back: scene files set these as its controller's fields.
struct RecoverySettings {
    /// Lying on its roof or side this long puts it back.
    float overturnedSeconds = 3.0f;
    /// Falling this far below the last place it stood on its wheels puts it back at once.
    float fallDepth = 6.0f;
};

/// Remembers where a vehicle last stood safely on its wheels, and says when it has come off the world
/// or stays overturned and where it goes back to. Plain state the controller steps with its body.
class VehicleRecovery {
public:
    struct Place {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    /// Forgets every place but this one (where the vehicle is put or starts).
    void Restart(const Place& place);
    /// One physics step of a vehicle at `place`; `onWheels` when every wheel touches the ground.
    /// Returns the place to put it back at when it has to go back, else nothing.
    std::optional<Place> Step(const RecoverySettings& settings, const Place& place, bool onWheels, float dt);

    /// The place it would go back to now; nothing before any safe place is known.
    std::optional<Place> SafePlace() const;

private:
    // A safe place is taken every kSampleSeconds; going back uses the oldest one kept, so a vehicle that
    // went over an edge is not put back right at its brink, still heading over it.
    static constexpr float kSampleSeconds = 0.5f;
    static constexpr size_t kKept = 3;

    std::array<Place, kKept> places_{};
    size_t count_ = 0;  ///< places kept, newest at places_[count_ - 1]
    float sinceSample_ = 0.0f;
    float overturnedFor_ = 0.0f;
};

}  // namespace engine
