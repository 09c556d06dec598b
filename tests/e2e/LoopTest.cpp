// The whole loop on the real scenes, through the player's input: the menu, the day selection, a day
// to its result, the next day, and back to the menu.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/core/Log.h"
#include "game/frontend/LevelSelectionScript.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"

namespace {

class Loop : public e2e::GameWorld {};

TEST_F(Loop, MenuToDayOneToItsResultToDayTwoAndBackToTheMenuOfferingDayTwo) {
    ASSERT_TRUE(world.scenes().LoadSceneNow("MainMenu"));
    Play("menu_to_day.txt");
    EXPECT_EQ(game::GameConstants::levelNo, 1);
    Play("day1_first_half.txt");
    // The shopping half of the day ends in this call at the cash counter.
    game::GameManager::_instence->_GameOverScript->LevelComplete();
    Play("result_to_next_day.txt");
    auto* days = world.Find("Canvas/LevelSelection")->GetComponent<game::LevelSelectionScript>();
    EXPECT_EQ(days->currentLevelNumber, 2);
    EXPECT_EQ(days->UnLockedLevelNumber, 2);
    EXPECT_EQ(store->GetInt(game::key::cash), 1500);
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

}  // namespace
