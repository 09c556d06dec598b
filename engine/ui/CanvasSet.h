#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Canvas;

/// The world's live canvases (enabled, on objects active in the hierarchy), kept by the canvases
/// themselves, so finding the ones that draw does not walk the whole scene every frame.
class CanvasSet : public Subsystem {
public:
    void Add(Canvas* canvas) { canvases_.push_back(canvas); }
    void Remove(Canvas* canvas) { std::erase(canvases_, canvas); }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;  // in the order they went live
};

}  // namespace engine
