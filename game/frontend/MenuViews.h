#pragma once

namespace game::view {

// Camera views of the menu scene that the code itself names; the buttons pass the others from the scene.
inline constexpr int kMainMenu = 0;
inline constexpr int kExitDialog = 8;
/// Views 1, 2 and 10 show neither the title picture nor the back button (bit n for view n).
inline constexpr unsigned kWithoutTitle = 0x406u;
inline constexpr int kHighestFlagged = 10;

}  // namespace game::view
