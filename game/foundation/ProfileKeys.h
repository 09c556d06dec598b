#pragma once

#include <string>
#include <string_view>

namespace engine {
class ProfileStore;
}

namespace game {

/// Every key of the saved profile, with its type in the comment and the value an absent key reads.
namespace key {
inline constexpr std::string_view initialvalue = "initialvalue";                  // int, 0
inline constexpr std::string_view cash = "cash";                                  // int, 0
inline constexpr std::string_view gold = "gold";                                  // int, 0
inline constexpr std::string_view unlocklevel = "unlocklevel";                    // int, 0
inline constexpr std::string_view showProfilefirsttime = "showProfilefirsttime";  // int, 0
inline constexpr std::string_view quality = "quality";                            // string, ""
inline constexpr std::string_view music = "music";                                // int, 0
inline constexpr std::string_view sound = "sound";                                // int, 0
inline constexpr std::string_view rateus = "rateus";                              // int, read with 1 or 0
inline constexpr std::string_view selectedcar = "selectedcar";                    // int, 0
/// "car" + N: ride N (1-based, decimal) is available. Int, 0.
inline std::string car(int n) {
    return "car" + std::to_string(n);
}
/// "color" + N: character colour N is available. Int, 0.
inline std::string color(int n) {
    return "color" + std::to_string(n);
}
}  // namespace key

/// Initialises a fresh profile; writes nothing once "initialvalue" is set, whatever else is missing.
void ApplyFirstRunDefaults(engine::ProfileStore& store);

}  // namespace game
