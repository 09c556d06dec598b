#pragma once

#include <cstdint>

namespace engine {

/// Game time of the running world. Frame time and physics steps are scaled by timeScale.
struct GameTime {
    float deltaTime = 0.0f;          ///< scaled length of the current frame
    float unscaledDeltaTime = 0.0f;  ///< real length of the current frame
    float fixedDeltaTime = 0.02f;    ///< physics step length in game time
    float timeScale = 1.0f;
    double time = 0.0;  ///< scaled game time since the world started
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    /// Frame time beyond this is dropped, so a stall cannot make physics spiral.
    float maximumDeltaTime = 0.1f;
    bool inPhysicsStep = false;

    /// Step length as a component sees it: the fixed step inside physics, the frame time outside.
    float Delta() const { return inPhysicsStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
