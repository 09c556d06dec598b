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
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
