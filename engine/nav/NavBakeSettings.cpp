/*
 * Tests the bake settings in a fixed order and returns at the first bad one, so a single message
 * comes back even if several are wrong.
 */
#include "engine/nav/NavBakeSettings.h"

namespace engine {

Result<> NavBakeSettings::Check() const {
    // Written as !(x > 0) so NaN is refused too.
    if (!(cellSize > 0.0f)) return Fail("cellSize must be positive");
    if (!(cellHeight > 0.0f)) return Fail("cellHeight must be positive");
    if (!(agentRadius >= 0.0f)) return Fail("agentRadius must not be negative");
    if (!(agentHeight > 0.0f)) return Fail("agentHeight must be positive");
    if (!(agentMaxClimb >= 0.0f)) return Fail("agentMaxClimb must not be negative");
    // 0 passes and 90 itself is refused; NaN fails both comparisons.
    if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f))
        return Fail("agentMaxSlope must be within 0..90 degrees");
    // Both ends are allowed: 16 and 1024 pass, 15 and 1025 do not.
    if (tileSize < 16 || tileSize > 1024) return Fail("tileSize must be within 16..1024 cells");
    if (!(minRegionSize >= 0.0f)) return Fail("minRegionSize must not be negative");
    return {};
}

}  // namespace engine
