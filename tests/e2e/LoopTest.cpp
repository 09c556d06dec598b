// The whole loop on the real scenes, through the player's input: the menu, the day selection, a day
// to its result, the next day, and back to the menu.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/core/Log.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/ProfileKeys.h"
#include "game/frontend/LevelSelectionScript.h"

namespace {

class Loop : public e2e::GameWorld {};

TEST_F(Loop, MenuToDayOneToItsResultToDayTwoAndBackToTheMenuOfferingDayTwo) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("MainMenu"));
    Play("menu_to_day.txt");
    EXPECT_EQ(game::GameConstants::levelNo, 1);
    // The whole day through the player's input: the drive, the cash machine, the shelves, the counter.
    Play("day1_whole.txt");
    Play("result_to_next_day.txt");
    auto* days = world.Find("Canvas/LevelSelection")->GetComponent<game::LevelSelectionScript>();
    EXPECT_EQ(days->currentLevelNumber, 2);
    EXPECT_EQ(days->UnLockedLevelNumber, 2);
    // 1000 to start, 500 drawn, 300 paid, 500 earned for the day.
    EXPECT_EQ(store->GetInt(game::key::cash), 1700);
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

}  // namespace
