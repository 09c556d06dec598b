#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/nav/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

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

/// The walkers on one navigation mesh, steered together (paths, avoidance, separation) by DetourCrowd.
/// It holds a fixed number of agents; the owner makes a bigger one when it fills up.
class NavCrowd {
public:
    /// Null when DetourCrowd cannot be set up on the mesh.
    static std::unique_ptr<NavCrowd> Create(NavMesh& mesh, int capacity, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    float maxAgentRadius() const { return maxRadius_; }
    int count() const { return count_; }

    /// Index of the new agent at `position` (on the mesh), or -1 when the crowd is full.
    int Add(const glm::vec3& position, const NavAgentParams& params);
    void Remove(int index);
    void SetParams(int index, const NavAgentParams& params);
    /// Walks towards `target`; a parked agent is woken for it.
    bool RequestTarget(int index, const NavPoint& target);
    /// Walk with this velocity instead of towards a target; zero brakes to a stop. Any other velocity
    /// wakes a parked agent.
    void RequestVelocity(int index, const glm::vec3& velocity);
    /// Takes an agent standing still out of the crowd's own work until it is sent somewhere: the others
    /// still see it and walk round it, but it is not steered, pushed or moved.
    void Park(int index);
    void Update(float dt);

    const dtCrowdAgent& agent(int index) const;
    glm::vec3 position(int index) const;
    glm::vec3 velocity(int index) const;
    /// The crowd itself, for setting the same walkers beside it on bare DetourCrowd.
    const dtCrowd& detour() const { return *crowd_; }

private:
    NavCrowd() = default;
    void Wake(int index);

    struct Deleter {
        void operator()(dtCrowd* p) const;
    };
    std::unique_ptr<dtCrowd, Deleter> crowd_;
    int capacity_ = 0;
    int count_ = 0;
    float maxRadius_ = 0.0f;
};

}  // namespace engine
