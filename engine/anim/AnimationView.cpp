/*
 * Tests a figure's bounding sphere against the last view given, and derives from it how often the
 * figure is posed.
 */
#include "engine/anim/AnimationView.h"

#include <algorithm>
#include <iterator>

namespace engine {

void AnimationView::See(const glm::vec4 (&planes)[6], const glm::vec3& eye) {
    std::copy(std::begin(planes), std::end(planes), std::begin(planes_));
    eye_ = eye;
    known_ = true;
}

bool AnimationView::MaySee(const glm::vec3& centre, float radius) const {
    if (!known_) return true;
    const glm::vec3 d = centre - eye_;
    const float reach = range + radius;
    if (glm::dot(d, d) > reach * reach) return false;
    for (const glm::vec4& p : planes_) {
        // Below zero is outside: at -3 a sphere of radius 2 is hidden, while one of radius 4 still
        // reaches in.
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

int AnimationView::PoseInterval(const glm::vec3& centre, float radius) const {
    if (!known_) return 1;
    if (!MaySee(centre, radius)) return 0;
    const glm::vec3 d = centre - eye_;
    // Measured to the sphere's near side: radius 2 moves the default steps to 10 and 28. Without
    // the clamp, squaring a negative would bring back a range.
    const float near = std::max(halfRate - radius, 0.0f), mid = std::max(quarterRate - radius, 0.0f);
    const float distance2 = glm::dot(d, d);
    if (distance2 <= near * near) return 1;
    return distance2 <= mid * mid ? 2 : 4;
}

}  // namespace engine
