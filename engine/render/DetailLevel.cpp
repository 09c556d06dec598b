#include "engine/render/DetailLevel.h"

#include <algorithm>

namespace engine {

float ViewShare(float radius, float distance, float focal) {
    // Nearer than its own size it fills the view, however the division comes out.
    return radius * focal / std::max(distance, radius);
}

bool DrawnFar(bool wasFar, float share, float farBelow) {
    if (farBelow <= 0.0f || share <= 0.0f) return false;
    return share < (wasFar ? farBelow * kNearAgainFactor : farBelow);
}

}  // namespace engine
