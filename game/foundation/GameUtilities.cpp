/*
 * Holds process-wide copies of the store texts from the settings and opens the links through the
 * application. Apply must run before the links are used, since the strings start empty.
 */
#include "game/foundation/GameUtilities.h"

#include "engine/core/Application.h"
#include "game/foundation/GameSettings.h"

namespace game {

void GameUtilities::Apply(const GameSettings& settings) {
    PACKAGE_NAME = settings.packageName;
    MORE_APPS_URL = settings.moreAppsUrl;
    APP_DETAILS_URL = settings.appDetailsUrl;
}

std::string GameUtilities::RateUsAddress() {
    // The "?" is added here, so APP_DETAILS_URL must not carry a query of its own.
    return APP_DETAILS_URL + "?id=" + PACKAGE_NAME + "&hl=en";
}

void GameUtilities::rateUsLink(engine::World& world) {
    engine::Application::Of(world).OpenUrl(RateUsAddress());
}

void GameUtilities::moreAppsLink(engine::World& world) {
    engine::Application::Of(world).OpenUrl(MORE_APPS_URL);
}

}  // namespace game
