#pragma once

#include <string>

namespace engine {

/// The playback of one clip of an Animation: set speed and time, then Play. A negative speed plays
/// backwards from the set time and stops at 0.
struct AnimationState {
    std::string name;
    float speed = 1.0f;
    float time = 0.0f;  ///< seconds into the clip
    float length = 0.0f;
    bool loop = false;
    bool playing = false;

    float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length; }
};

}  // namespace engine
