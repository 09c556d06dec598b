#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle in screen pixels, origin bottom-left.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Min edges inside, max edges outside, so neighbouring rects never both take a point.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
