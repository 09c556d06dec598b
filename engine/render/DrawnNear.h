#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Draws the meshes of its object and everything below it only while the camera is within `distance`
/// of a box (`center` and `size` in the object's own axes): for an interior that walls hide from afar,
/// such as the mall's shelves seen from the street. Only drawing stops; colliders, zones and hooks go on.
class DrawnNear : public Component {
    EC_COMPONENT(DrawnNear)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("center", &DrawnNear::center)
            .Field("size", &DrawnNear::size)
            .Field("distance", &DrawnNear::distance);
    }

    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    float distance = 30.0f;

    /// True when `eye` (world) is within `distance` of the box.
    bool Sees(const glm::vec3& eye) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
