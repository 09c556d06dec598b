#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/CanvasSet.h"

namespace engine {

float Canvas::ScaleFactor() const {
    return ScaleFactor(world().screen());
}

float Canvas::ScaleFactor(const Screen& screen) const {
    // A degenerate screen or reference would give 0 or NaN and poison every rect below.
    if (screen.width <= 0 || screen.height <= 0) return 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Scaled now{screen.width, screen.height, referenceResolution, matchWidthOrHeight};
    if (now == scaledFor_) return scale_;
    // Blending in log space keeps the scale symmetric: half-way between 2x wider and 2x taller is 1.
    const float logW = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    scale_ = std::exp2(logW + (logH - logW) * t);
    scaledFor_ = now;
    return scale_;
}

void Canvas::OnEnable() {
    CanvasSet::Join(world(), this);
}

void Canvas::OnDisable() {
    CanvasSet::Leave(world(), this);
}

}  // namespace engine
