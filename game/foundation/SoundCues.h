/*
 * Names the sound cues as compile-time strings. The table in SoundManagerScript.cpp matches them
 * by exact text, so a name added here stays silent until it has a row there.
 */
#pragma once

#include <string_view>

namespace game::cue {

// The names other components pass to SoundManagerScript::PlayAudioClip.
inline constexpr std::string_view buttonClick = "buttonClick";
inline constexpr std::string_view selection = "selection";
inline constexpr std::string_view mainmenu = "mainmenu";
// Shares horn_Clip and the horn source with hornStop, which stops what this one starts.
inline constexpr std::string_view hornStart = "hornStart";
inline constexpr std::string_view hornStop = "hornStop";
inline constexpr std::string_view seatBelt = "seatBelt";
inline constexpr std::string_view levelComplete = "levelComplete";
inline constexpr std::string_view levelFailed = "levelFailed";
inline constexpr std::string_view xpIncreament = "xpIncreament";
inline constexpr std::string_view xpDecreament = "xpDecreament";
inline constexpr std::string_view lightOnOff = "lightOnOff";
inline constexpr std::string_view parkingComplete = "parkingComplete";
// Plays carPurchased_Clip; cue and clip field differ in name.
inline constexpr std::string_view successfullyPurchased = "successfullyPurchased";
inline constexpr std::string_view timerWarning = "timerWarning";
// Also uses horn_Clip, but as a one-shot on the main source.
inline constexpr std::string_view trafficHorn = "trafficHorn";

}  // namespace game::cue
