#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Camera;

/// The world's enabled cameras, kept by the cameras themselves, so finding the one to look through
/// does not walk the scene every frame.
class CameraSet : public Subsystem {
public:
    void Add(Camera* camera) { cameras_.push_back(camera); }
    void Remove(Camera* camera) { std::erase(cameras_, camera); }
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    std::vector<Camera*> cameras_;  // in the order they were enabled
};

}  // namespace engine
