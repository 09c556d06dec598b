/*
 * Holds compile-time tables indexed by day minus one, so day 3 reads levelReward[2], which is
 * 1500. Nothing here checks an index; the caller has to keep it in range.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

/// Per-day tables, day 1 first. Only levelReward is read by the game; the others are kept as data.
struct LevelConstants {
    // The arrays spell out their own sizes, so changing this does not resize them.
    static constexpr int kDays = 10;
    // Grows by 500 a day: day n gives 500 * n.
    static constexpr std::array<int, 10> levelReward = {500,  1000, 1500, 2000, 2500,
                                                        3000, 3500, 4000, 4500, 5000};
    static constexpr std::array<int, 10> levelTime = {60, 50, 60, 60, 60, 50, 80, 90, 100, 120};
    // Not a text form of levelTime: day 2 is 50 there and "01:20" here.
    static constexpr std::array<std::string_view, 10> levelTime_LS = {
        "01:00", "01:20", "01:40", "02:00", "02:20", "02:40", "03:00", "03:20", "01:40", "01:00"};
    // Has eleven entries, one more than kDays; the last, 100, lies past day 10.
    static constexpr std::array<int, 11> levelMistakes = {6, 6, 5, 5, 4, 4, 4, 3, 3, 3, 100};
    static constexpr std::array<std::string_view, 10> levelObjective = {
        "Grab the wheel and start driving around the mega shopping mall.",
        "WELL DONE BOY! GET YOUR 2ND ORDER AND DELIVER THIS ON TIME TOO.",
        "HURRY UP! GO AROUND DIFFERENT CITY LOCATIONS TO DELIVER THE CLIENT'S ORDER.",
        "DRIVE FAST! GRAB YOUR VEHICLE TO DELIVER ORDERS AS EARLY AS POSSIBLE.",
        "IMPRESSIVE! NOW TAKE MULTIPLE PIZZA'S ORDERS TO IMPROVE YOUR PROFILE.",
        "PROVIDE CONVENIENCE! MAKE YOUR CLIENT HAPPY BY DELIVERING AT THERE DOORSTEP.",
        "THAT'S GREAT PIZZA BOY! NOW DODGE ALL CITY TRAFFIC AND ALSO SHOW YOUR PARKING SKILLS.",
        "DRIVE AS FAST AS YOU CAN TO MAKE THE PIZZA ORDER DELIVERY ON TIME.",
        "TIME FOR MORE FUN! FLY WITH VOLOCOPTER AND DETECT CUSTOMER\u2019S LOCATION.",
        "THUMBS UP! FULFILL YOUR ALL PIZZA DELIVERY DUTIES."};
};

}  // namespace game
