// The real gameplay scene, headless, driven through the same input path a player uses.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/ProfileKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/shopping/CartController.h"
#include "game/shopping/ProductScript.h"

namespace {

// The tests run whole scripts, from a file with Play or from text with PlayText, and then inspect
// the world, the store and the log. Those that need one exact state call the game's own methods
// directly in between.
class DayTest : public e2e::GameWorld {
protected:
    /// Plays a script given as text, as Play does a file.
    void PlayText(const std::string& text) {
        const engine::Result<app::Script> parsed = app::ParseScript(text, "inline");
        ASSERT_TRUE(parsed) << parsed.error();
        auto& player = world.AddSubsystem<app::ScriptPlayer>(*parsed, "inline");
        // 600 frames are ten simulated seconds. The bound turns a script that gets stuck into a
        // failed assertion instead of an endless loop.
        for (int frame = 0; frame < 60 * 10 && !player.finished(); ++frame) world.Frame(1.0f / 60.0f);
        ASSERT_TRUE(player.finished());
        // The failure text names the step that went wrong, which the exit code alone would not
        // tell.
        EXPECT_EQ(player.exitCode(), 0) << player.failure();
    }
};

TEST_F(DayTest, FirstHalfOfDayOneThenTheDayIsCompleted) {
    StartDay(1);
    Play("day1_first_half.txt");

    // The player stands at the car's get-out point.
    game::GameManager& registry = *game::GameManager::_instence;
    const glm::vec3 out = registry.GetCurrentVehicle()->FindChild("GetOutPoint")->transform().position();
    const glm::vec3 at = registry.GetCurrentPlayer()->transform().position();
    // Only the position on the ground is compared; the height of the two points is left out.
    EXPECT_NEAR(at.x, out.x, 0.05f);
    EXPECT_NEAR(at.z, out.z, 0.05f);
    EXPECT_GT(out.z, 30.0f);  // that is, at the mall

    // The second half of the day is skipped by completing the level directly, so the checks below
    // see its effect on the store and the interface without any shopping.
    registry._GameOverScript->LevelComplete();
    EXPECT_EQ(store->GetInt(game::key::cash), 1500);
    EXPECT_EQ(store->GetInt(game::key::unlocklevel), 2);
    EXPECT_EQ(game::GameConstants::levelNo, 2);
    EXPECT_EQ(world.Find("Canvas/GameOver/GameOverDialog/Title")->GetComponent<engine::Text>()->text,
              "Level Complate");
    EXPECT_TRUE(world.Find("Canvas/GameOver/GameOverDialog")->activeInHierarchy());
    EXPECT_TRUE(engine::Log::Contains("On Level Complete: 1"));
}

TEST_F(DayTest, DayOneWholeThroughThePlayersInput) {
    StartDay(1);
    Play("day1_whole.txt");
    game::GameManager& registry = *game::GameManager::_instence;
    const game::CartController& cart = *registry._CartController;
    EXPECT_EQ(cart.itemCollected, 5);
    EXPECT_EQ(cart.totalItemPrice, 300);
    // Days count from 1 but the list from 0, so day one is entry 0. The day's products must be
    // switched off here and, as counted next, be present in the cart.
    for (const auto& item : cart.itemForDay[0].itemObjects) EXPECT_FALSE(item->activeSelf());
    size_t inTheCart = 0;
    // The cart can have children that are not products, so only those carrying a ProductScript are
    // counted.
    for (size_t i = 0; i < registry.cart->childCount(); ++i)
        inTheCart += registry.cart->child(i)->GetComponent<game::ProductScript>() ? 1 : 0;
    EXPECT_EQ(inTheCart, 5u);
    // Comes to 1700. The 300 taken off is the total price that the cart reported above.
    EXPECT_EQ(store->GetInt(game::key::cash), 1000 + 500 - 300 + 500);
    EXPECT_EQ(game::GameConstants::levelNo, 2);
    EXPECT_FALSE(engine::Log::ContainsPrefix("Configuration fault"));
}

TEST_F(DayTest, SetProfileWritesANumberOrATextBeforeTheNextStep) {
    StartDay(1);
    PlayText(
        "set-profile cash 42\nexpect-profile cash 42\nset-profile quality \"high\"\n"
        "expect-profile quality \"high\"\nset-profile quality \"7\"\nexpect-profile quality \"7\"\n");
    // The value last written was "7" in quotes. It has to be held as a string although it reads
    // like a number.
    EXPECT_TRUE(store->HoldsString(game::key::quality));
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
    // The ten days start one after another in the same world, so each also shows that the day
    // before left nothing behind that spoils its title or list. The log is checked once after the
    // loop and covers all ten.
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

// The arrow is moved onto the day's vehicle as the day starts, hidden until the player gets in; it must
// still turn to the current gate, wherever that lies, after the move.
TEST_F(DayTest, OnADeliveryDayTheGuideArrowRidesTheVehicleAndTurnsToTheCurrentGate) {
    StartDay(2);
    PlayText(
        "until active Canvas/ObjectiveDialog 5\ntap Canvas/ObjectiveDialog/OkButton\nuntil active Canvas/HUD "
        "2\n");
    engine::SceneObject& vehicle = *game::GameManager::_instence->GetCurrentVehicle();
    // The path runs through the vehicle's name, so finding the arrow there already proves that it
    // was moved under the vehicle.
    engine::SceneObject* arrow = world.Find(vehicle.name() + "/GuideArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(Active(vehicle.name() + "/GuideArrow/Body"));  // on foot the HUD points at the vehicle
    engine::SceneObject* gate = world.Find("LevelsObject/Day2/Checkpoints/Gate1");
    ASSERT_TRUE(gate && gate->activeInHierarchy());
    // Away down the road the gate is behind and to the side; no gate lies between, so it stays the current
    // one.
    vehicle.transform().SetPosition({-40.0f, 0.6f, 41.5f});
    // Gives the arrow time to swing round. The gate is checked again afterwards, because the angle
    // means something only while this gate is still the current one.
    Run(1.5f);
    ASSERT_TRUE(gate->activeInHierarchy());
    const glm::vec3 to = gate->transform().position() - arrow->transform().position();
    const glm::vec3 f = arrow->transform().forward();
    // Both directions are flattened to x and z and brought to length 1, so their dot product is
    // the cosine of the angle between them. acos gives that angle without a sign, so the limit of
    // 5 degrees holds to either side.
    const float off = glm::degrees(
        std::acos(glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(to.x, to.z)))));
    EXPECT_LT(off, 5.0f);
    // The vehicle was moved after the arrow was attached, so a distance near 0 on the ground shows
    // that the arrow rides along. Height is ignored.
    EXPECT_NEAR(glm::length(glm::vec2(arrow->transform().position().x - vehicle.transform().position().x,
                                      arrow->transform().position().z - vehicle.transform().position().z)),
                0.0f, 0.1f);
    // Gets in through the button's handler, without walking the player to the vehicle that was
    // just moved away.
    game::GameManager::_instence->_GamePlayScript->CarEnterButton_OnClick();
    EXPECT_TRUE(Active(vehicle.name() + "/GuideArrow/Body"));
}

}  // namespace
