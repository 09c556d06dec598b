#pragma once

#include <string_view>

namespace game::heli {

// The identifiers the volocopter's buttons pass, matched exactly.
// EgineControll:
inline constexpr std::string_view SpeedUpPressed = "SpeedUpPressed";
inline constexpr std::string_view SpeedDownPressed = "SpeedDownPressed";
// Controll:
inline constexpr std::string_view ForwardPressed = "ForwardPressed";
inline constexpr std::string_view BackPressed = "BackPressed";
inline constexpr std::string_view LeftPressed = "LeftPressed";
inline constexpr std::string_view RightPressed = "RightPressed";
inline constexpr std::string_view TurnLeftPressed = "TurnLeftPressed";
inline constexpr std::string_view TurnRightPressed = "TurnRightPressed";

/// True for the identifiers that go to EgineControll; every other one goes to Controll.
constexpr bool IsEngineId(std::string_view id) {
    return id == SpeedUpPressed || id == SpeedDownPressed;
}

}  // namespace game::heli
