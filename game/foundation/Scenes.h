#pragma once

#include <string_view>

namespace game::scene {

// The game's scenes in the build list (assets/scenes/build.json).
inline constexpr int kSplashIndex = 0;
inline constexpr int kMainMenuIndex = 1;
inline constexpr int kGamePlayIndex = 2;
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kGamePlay = "GamePlay";

}  // namespace game::scene
