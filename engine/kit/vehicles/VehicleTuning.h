#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Suspension and tyre settings of a raycast vehicle; scene files set them as its controller's fields.
struct VehicleTuning {
    float suspensionStiffness = 20.0f;
    float suspensionDamping = 2.3f;
    float suspensionCompression = 4.4f;
    float suspensionRestLength = 0.3f;
    float maxSuspensionTravelCm = 50.0f;
    float maxSuspensionForce = 60000.0f;
    float wheelRadius = 0.4f;
    float frictionSlip = 1.2f;
    /// Below 1 the body rolls less in turns than the contact forces would make it.
    float rollInfluence = 0.1f;
};

/// One wheel: where its suspension is fixed on the body (body axes), and whether it steers / drives.
struct WheelPlacement {
    glm::vec3 connection{0.0f};
    bool steers = false;
    bool drives = false;
};

}  // namespace engine
