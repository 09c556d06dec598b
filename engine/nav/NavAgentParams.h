#pragma once

namespace engine {

/// What the crowd needs to know about one walker.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// Steer around walls and other agents; off for the last steps to a goal, which may lie at a wall.
    bool avoidance = true;

    bool operator==(const NavAgentParams&) const = default;
};

}  // namespace engine
