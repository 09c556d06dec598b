#pragma once

#include <string_view>

namespace game::tag {

// Tags the scene's objects carry; always read from the other body's object.
inline constexpr std::string_view getIn = "getIn";
inline constexpr std::string_view ParkingPoint = "ParkingPoint";
inline constexpr std::string_view cart = "cart";
inline constexpr std::string_view cartpoint = "cartpoint";
inline constexpr std::string_view cashCounter = "cashCounter";
inline constexpr std::string_view atm = "atm";
inline constexpr std::string_view bicycle = "PRO";
inline constexpr std::string_view motorbike = "MSK";
inline constexpr std::string_view car = "RCC";

}  // namespace game::tag
