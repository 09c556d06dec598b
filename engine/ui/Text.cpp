#include "engine/ui/Text.h"

#include <cmath>

namespace engine {
namespace {

float Luminance(glm::vec4 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Below this difference an outline reads as a smudge, not as an edge.
constexpr float kOutlineContrast = 0.35f;

}  // namespace

float Text::VisibleOutline() const {
    if (!std::isfinite(outlineWidth) || outlineWidth <= 0.0f || outlineColor.a <= 0.0f) return 0.0f;
    if (std::abs(Luminance(color) - Luminance(outlineColor)) < kOutlineContrast) return 0.0f;
    return outlineWidth;
}

}  // namespace engine
