/*
 * Times frames with SDL's performance counter. NextDelta marks the start of a frame and returns
 * the time since the previous mark; WaitForFrameEnd sleeps what is left of the target counted from
 * that mark, so it has to come after NextDelta in the same frame.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine::platform {

FramePacer::FramePacer(double targetSeconds, double maxDelta) : target_(targetSeconds), maxDelta_(maxDelta) {}

float FramePacer::Cap(double seconds, double maxDelta) {
    return static_cast<float>(std::clamp(seconds, 0.0, maxDelta));
}

float FramePacer::NextDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    frameStart_ = now;
    if (last_ == 0) {
        last_ = now;
        return Cap(target_, maxDelta_);
    }
    const double real = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return Cap(real, maxDelta_);
}

void FramePacer::WaitForFrameEnd() {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double rest = target_ - spent;
    // Cut to whole milliseconds: 11.4 ms left sleeps 11, and a rest of 1 ms or less is not slept.
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
}

}  // namespace engine::platform
