#pragma once

#include "engine/core/LiveSet.h"

namespace engine {

class Camera;

/// The world's enabled cameras, in the order they were enabled.
using CameraSet = LiveSet<Camera>;

}  // namespace engine
