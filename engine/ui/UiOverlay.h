#pragma once

#include "engine/ui/UiDrawList.h"

namespace engine {

/// A subsystem that draws over every canvas (an advert, a system dialog) implements this; the draw list
/// ends with one overlay layer per such subsystem, in subsystem order.
class UiOverlay {
public:
    virtual ~UiOverlay() = default;
    /// Appends what it shows now, in screen pixels; nothing when it shows nothing.
    virtual void AppendOverlay(const World& world, std::vector<UiDrawItem>& items) const = 0;
};

}  // namespace engine
