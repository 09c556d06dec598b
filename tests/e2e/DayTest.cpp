// The real gameplay scene, headless, driven through the same input path a player uses.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/ProfileKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"

namespace {

class DayTest : public e2e::GameWorld {};

TEST_F(DayTest, FirstHalfOfDayOneThenTheDayIsCompleted) {
    StartDay(1);
    Play("day1_first_half.txt");

    // The player stands at the car's get-out point.
    game::GameManager& registry = *game::GameManager::_instence;
    const glm::vec3 out = registry.GetCurrentVehicle()->FindChild("GetOutPoint")->transform().position();
    const glm::vec3 at = registry.GetCurrentPlayer()->transform().position();
    EXPECT_NEAR(at.x, out.x, 0.05f);
    EXPECT_NEAR(at.z, out.z, 0.05f);
    EXPECT_GT(out.z, 30.0f);  // that is, at the mall

    registry._GameOverScript->LevelComplete();
    EXPECT_EQ(store->GetInt(game::key::cash), 1500);
    EXPECT_EQ(store->GetInt(game::key::unlocklevel), 2);
    EXPECT_EQ(game::GameConstants::levelNo, 2);
    EXPECT_EQ(world.Find("Canvas/GameOver/GameOverDialog/Title")->GetComponent<engine::Text>()->text,
              "Level Complate");
    EXPECT_TRUE(world.Find("Canvas/GameOver/GameOverDialog")->activeInHierarchy());
    EXPECT_TRUE(engine::Log::Contains("On Level Complete: 1"));
}

TEST_F(DayTest, PausingAndLeavingForTheMenuGoesThroughTheOverlay) {
    StartDay(1);
    Play("pause_to_menu.txt");
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(game::GameConstants::isGameStarted);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(game::GameManager::_instence.get(), nullptr);  // the day's registry went with its scene
}

TEST_F(DayTest, EveryDaySetsUpWithItsTitleAndList) {
    for (int day = 1; day <= 10; ++day) {
        StartDay(day);
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(world.Find("Canvas/ObjectiveDialog/Title")->GetComponent<engine::Text>()->text,
                  "Day#" + std::to_string(day));
        EXPECT_TRUE(world.Find("LevelsObject/Day" + std::to_string(day))->activeSelf());
        EXPECT_NE(world.Find("Canvas/CheckListDialog/Item5/Label")->GetComponent<engine::Text>()->text, "");
    }
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

}  // namespace
