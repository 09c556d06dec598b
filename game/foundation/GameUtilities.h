#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

struct GameSettings;

/// Links to the app store. The addresses are settings (assets/settings.json), applied once at start.
struct GameUtilities {
    static inline std::string PACKAGE_NAME;
    static inline std::string MORE_APPS_URL;
    static inline std::string APP_DETAILS_URL;

    static void Apply(const GameSettings& settings);
    /// Opens the store's details page of this game ("?id=" the package, "&hl=en").
    static void rateUsLink(engine::World& world);
    static void moreAppsLink(engine::World& world);
    static std::string RateUsAddress();
};

}  // namespace game
