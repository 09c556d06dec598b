#pragma once

namespace engine::tween {

enum class Ease {
    OutExpo,  ///< exponential ease-out: fast start, slow arrival (the default)
    Linear,
};

/// Eased progress for t in 0..1 (clamped). Exponential ease-out stops just short of 1 at t = 1, as
/// the classic curve does; movers snap to their exact target when they finish.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
