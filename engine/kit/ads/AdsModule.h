#pragma once

#include "engine/kit/ads/AdSettings.h"

namespace engine {

class World;

namespace ads {
class AdSdk;
}

/// Adds the advertising SDK to the world (once); later calls return the one already there.
ads::AdSdk& InstallAds(World& world, const ads::AdSettings& settings = {});

}  // namespace engine
