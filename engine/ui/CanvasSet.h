#pragma once

#include "engine/core/LiveSet.h"

namespace engine {

class Canvas;

/// The world's live canvases (enabled, on objects active in the hierarchy), in the order they went live.
using CanvasSet = LiveSet<Canvas>;

}  // namespace engine
