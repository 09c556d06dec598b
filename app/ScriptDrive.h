#pragma once

#include <glm/glm.hpp>

namespace app {

/// One stretch of a scripted drive: along the line from `from` to `to` (x, z) at about `speed` m/s.
struct DriveLeg {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float speed = 0.0f;
};

/// Which pads a driver holds this frame to follow a leg, as a player keeps to the road by eye.
struct DrivePads {
    bool go = false;
    bool stop = false;
    bool left = false;
    bool right = false;
    bool arrived = false;  ///< the vehicle has come level with the leg's end
};

/// Aims at a point a little further along the line than the vehicle is, so it steers back onto the
/// line as well as along it; pedals keep the speed within a band. `heading` is degrees clockwise from
/// +z seen from above, `turning` how fast it changes (degrees a second), `speed` the vehicle's speed
/// across the ground. The wheel is let go ahead of the aim by how fast the heading swings towards it,
/// as a driver straightens up before the car points down the road.
DrivePads DriveDecision(const DriveLeg& leg, glm::vec2 position, float heading, float turning, float speed);

}  // namespace app
