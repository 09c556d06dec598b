/*
 * Maps clamped progress through the chosen tweeny curve from 0 to 1; a value outside the enum
 * falls back to linear progress.
 */
#include "engine/kit/tween/Ease.h"

#include <tweeny/easing.h>

#include "engine/core/Numeric.h"

namespace engine::tween {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return tweeny::easing::linear.run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return tweeny::easing::exponentialOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace engine::tween
