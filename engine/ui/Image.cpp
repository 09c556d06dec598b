/*
 * Works out how much of an image shows.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Image::VisibleFraction() const {
    if (type != ImageType::Filled) return 1.0f;
    // std::clamp would let NaN through.
    if (std::isnan(fillAmount)) return 0.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

Rect Image::VisibleRect(const Rect& rect) const {
    const float f = VisibleFraction();
    Rect r = rect;
    if (fillMethod == FillMethod::Vertical) {
        // The min edge stays: y 100 to 300 at 0.25 ends at 150.
        r.max.y = rect.min.y + rect.size().y * f;
    } else {
        r.max.x = rect.min.x + rect.size().x * f;
    }
    return r;
}

}  // namespace engine
