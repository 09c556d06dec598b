// The gameplay controller's rules, on the real gameplay scene.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/store/ProfileStore.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/ProfileKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameOverScript.h"
#include "game/gameplay/GamePlayScript.h"

namespace {

using game::GameConstants;

class GamePlayScene : public e2e::GameWorld {
protected:
    void Start(int day, float timeScale = 1.0f) {
        world.time().timeScale = timeScale;
        StartDay(day);
        world.Frame(1.0f / 60.0f);
        play = game::GameManager::_instence->_GamePlayScript.get();
        ASSERT_NE(play, nullptr);
    }
    bool Active(const char* path) { return world.Find(path)->activeInHierarchy(); }
    std::string TextAt(const char* path) { return world.Find(path)->GetComponent<engine::Text>()->text; }

    game::GamePlayScript* play = nullptr;
};

TEST_F(GamePlayScene, SetUpShowsTheDayWithoutASpaceAndRunsAtNormalSpeed) {
    Start(3, 0.0f);  // loaded while paused
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(TextAt("Canvas/ObjectiveDialog/Title"), "Day#3");
    EXPECT_EQ(TextAt("Canvas/HUD/CashPanel/Cash"), "1000");
    EXPECT_TRUE(Active("LevelsObject/Day3"));
    EXPECT_FALSE(Active("LevelsObject/Day1"));
    EXPECT_FALSE(Active("Canvas/HUD"));
    EXPECT_TRUE(Active("Canvas/ObjectiveDialog"));
    EXPECT_FALSE(GameConstants::isGameStarted);
    play->OkButton_OnClick();
    EXPECT_TRUE(GameConstants::isGameStarted);
}

TEST_F(GamePlayScene, GettingInAndOutSwitchesControlsCamerasAndPlacesThePlayer) {
    Start(1);
    play->OkButton_OnClick();
    game::GameManager& registry = *game::GameManager::_instence;
    engine::SceneObject* car = registry.GetCurrentVehicle();
    play->CarEnterButton_OnClick();
    EXPECT_TRUE(play->carenter);
    EXPECT_TRUE(Active("Canvas/VehicleControls"));
    EXPECT_TRUE(Active("VehicleCamera"));
    EXPECT_FALSE(Active("Player"));
    EXPECT_FALSE(Active("Canvas/PlayerControls"));
    EXPECT_FALSE(world.Find("PlayerCamera")->GetComponent<engine::Camera>()->enabled());
    EXPECT_TRUE(Active("PlayerCamera"));  // only its camera is off

    // However the car faces, the player lands on its get-out point.
    car->transform().SetEulerAngles({0, 137, 0});
    play->CarExitButton_OnClick();
    const glm::vec3 out = car->FindChild("GetOutPoint")->transform().position();
    const glm::vec3 at = registry.GetCurrentPlayer()->transform().position();
    EXPECT_NEAR(at.x, out.x, 1e-4f);
    EXPECT_NEAR(at.y, out.y, 1e-4f);
    EXPECT_NEAR(at.z, out.z, 1e-4f);
    EXPECT_FALSE(play->carenter);
    EXPECT_TRUE(Active("Player"));
    EXPECT_TRUE(world.Find("PlayerCamera")->GetComponent<engine::Camera>()->enabled());
    EXPECT_FALSE(Active("City/ParkingPoint"));
    EXPECT_TRUE(Active("Car"));  // the vehicle stays where it is
}

TEST_F(GamePlayScene, TheEntryZoneShowsTheGetInButtonEachTimeThePlayerComesBack) {
    Start(1);
    play->OkButton_OnClick();
    engine::SceneObject* player = world.Find("Player");
    for (int visit = 0; visit < 3; ++visit) {
        player->transform().SetPosition({1.2f, 0, 6});
        Run(0.2f);
        EXPECT_TRUE(Active("Canvas/HUD/CarEnterButton")) << visit;
        player->transform().SetPosition({-6, 0, 0});
        Run(0.2f);
        EXPECT_FALSE(Active("Canvas/HUD/CarEnterButton")) << visit;
    }
}

TEST_F(GamePlayScene, ResumeShowsTheDrivingControlsOnlyWhenDriving) {
    Start(1);
    play->OkButton_OnClick();
    play->PauseButton_OnClick();
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(GameConstants::isGameStarted);
    play->ResumeButton_OnClick();
    EXPECT_FALSE(Active("Canvas/VehicleControls"));
    EXPECT_TRUE(GameConstants::isGameStarted);

    play->CarEnterButton_OnClick();
    play->PauseButton_OnClick();
    EXPECT_FALSE(Active("Canvas/VehicleControls"));
    play->ResumeButton_OnClick();
    EXPECT_TRUE(Active("Canvas/VehicleControls"));
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(GamePlayScene, RestartFromThePauseMenuReplaysTheSameDay) {
    Start(4);
    play->OkButton_OnClick();
    play->PauseButton_OnClick();
    play->RestartButton_OnClick();
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    for (int i = 0; i < 60 * 12 && world.scenes().loadCount() < 2; ++i) world.Frame(1.0f / 60.0f);
    ASSERT_EQ(world.scenes().loadCount(), 2);
    EXPECT_EQ(GameConstants::levelNo, 4);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(TextAt("Canvas/ObjectiveDialog/Title"), "Day#4");
}

TEST_F(GamePlayScene, ADayPastTheLastLogsAFaultAndTheSceneStillRuns) {
    engine::QuietLog quiet;
    Start(11);
    EXPECT_TRUE(
        engine::Log::Contains("Configuration fault in GameManager (GamePlayScript.LevelsObject): index 10 is "
                              "outside the array of 10 entries"));
    Run(0.5f);  // the game goes on
    EXPECT_EQ(world.scenes().activeSceneName(), "GamePlay");
}

}  // namespace
