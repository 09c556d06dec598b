#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Draws the meshes of its object and everything below it only while the camera is within `distance`
/// of a box (`center` and `size` in the object's own axes), or, when it has an entrance, while the camera
/// stands in front of the entrance within `seenThroughFrom` of it: for an interior that walls hide from
/// afar, such as the mall's shelves seen from the street, which still shows through its open door. Only
/// drawing stops; colliders, zones and hooks go on.
class DrawnNear : public Component {
    EC_COMPONENT(DrawnNear)
public:
    template <class B>
    static void Describe(B& b) {
        b.Field("center", &DrawnNear::center)
            .Field("size", &DrawnNear::size)
            .Field("distance", &DrawnNear::distance)
            .Field("entrance", &DrawnNear::entrance)
            .Field("entranceFacing", &DrawnNear::entranceFacing)
            .Field("seenThroughFrom", &DrawnNear::seenThroughFrom);
    }

    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    float distance = 30.0f;
    /// The middle of the opening the inside is seen through, and the way it faces out (own axes); a
    /// facing of zero, or a `seenThroughFrom` of 0, is no entrance.
    glm::vec3 entrance{0.0f};
    glm::vec3 entranceFacing{0.0f};
    float seenThroughFrom = 0.0f;

    /// True when `eye` (world) is within `distance` of the box, or in front of the entrance within
    /// `seenThroughFrom` of it.
    bool Sees(const glm::vec3& eye) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
