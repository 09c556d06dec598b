/*
 * Puts one ad SDK in a world; if one is already there, the settings passed are ignored.
 */
#include "engine/kit/ads/AdsModule.h"

#include "engine/core/World.h"
#include "engine/kit/ads/AdSdk.h"

namespace engine {

ads::AdSdk& InstallAds(World& world, const ads::AdSettings& settings) {
    if (ads::AdSdk* sdk = world.Get<ads::AdSdk>()) return *sdk;
    return world.AddSubsystem<ads::AdSdk>(settings);
}

}  // namespace engine
