#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"

namespace engine {

class SceneObject;

/// Taps on objects: a touch that begins and ends on the same collider's object (by a ray from the
/// active camera, triggers included) calls OnTouchReleased on every component of that object.
/// Runs after the widgets, so a touch a widget consumed never reaches the scene behind it.
class TapRouter : public Subsystem {
public:
    Phase phase() const override { return Phase::Taps; }
    void OnInput(World& world) override;

private:
    struct Press {
        int pointer;
        SceneObject* object;
        std::weak_ptr<const char> alive;
    };
    SceneObject* ObjectUnder(World& world, const glm::vec2& pixels) const;
    void Release(World& world, SceneObject& object) const;

    std::vector<Press> presses_;
};

}  // namespace engine
